// Reading aloud through the system's speech synthesiser (eSpeak NG).
#pragma once

#include <QString>

// Where spoken text goes. The real one is the synthesiser; tests install
// their own to see what would have been said.
class SpeechSink {
public:
    virtual ~SpeechSink() = default;
    // Returns when the speech has ended.
    virtual void speak(const QString& text) = 0;
};

inline constexpr qsizetype kMaxSpokenLength = 100;

// Speaks the text in lower case and returns when it has been spoken. Texts
// longer than kMaxSpokenLength characters, and empty ones, are not spoken; without a
// synthesiser or an audio device nothing happens and nothing is reported.
void SpeakText(const QString& text);

// nullptr goes back to the synthesiser.
void SetSpeechSink(SpeechSink* sink);

// eSpeak NG without the audio device: how many samples it makes of a text
// (0 when the synthesiser or its voice data are missing).
qint64 SynthesizedSampleCount(const QString& text);
