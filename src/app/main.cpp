/*
 * Starts the editor. Help, version and unknown options are answered on the console before any Qt
 * object exists; anything else goes on to the Qt application and the editor's startup.
 */
#include "ui/shell/Startup.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] =
    "Usage: velotra [FILE.txt]\n"
    "A text editor for short Arabic and English texts, with the Velotra chat alphabet.\n"
    "\n"
    "  FILE.txt       open this text file (in the running editor, when one runs)\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "velotra-convert converts files on the command line; see velotra-convert --help.\n";

} // namespace

int main(int argc, char* argv[])
{
    // Answered before any window or display is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("velotra %s\n", VELOTRA_VERSION);
            return 0;
        }
        // A lone "-" is not an option, so it passes on like a file name.
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "velotra: unknown option '%s'\n\n%s", argv[i], kUsage);
            return 2;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velotra"));
    // Closing the last window does not end the program by itself.
    QApplication::setQuitOnLastWindowClosed(false);
    return RunVelotra(app);
}
