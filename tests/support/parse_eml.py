#!/usr/bin/env python3
"""Reads an e-mail message file with Python's own mail parser and prints what
it found as JSON: the headers in order, the content type's parameters, the
transfer encoding, the body decoded to text, and any defects the parser saw."""
import email
import email.policy
import json
import sys

raw = open(sys.argv[1], "rb").read()
message = email.message_from_bytes(raw, policy=email.policy.default)
head, separator, rest = raw.partition(b"\r\n\r\n")
print(json.dumps({
    "headers": [[name, str(value)] for name, value in message.items()],
    "charset": message.get_content_charset(),
    "format": message.get_param("format"),
    "transfer": message.get("Content-Transfer-Encoding"),
    "body": message.get_content(),
    "defects": [type(d).__name__ for d in message.defects],
    "headerBlock": head.decode("ascii") if separator else None,
}, ensure_ascii=True))
