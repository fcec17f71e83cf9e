#include "app/AppCommands.h"

#include "convert/ConvertCommands.h"
#include "docs/DocumentCommands.h"

void installAllCommands(Form20& form)
{
    installConvertCommands(form);
    installDocumentCommands(form);
}
