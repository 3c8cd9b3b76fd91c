/*
 * Recognises a lone option on the command line and supplies the text that answers it.
 * infoRequestOf turns the arguments into an InfoRequest and infoText turns that into bytes;
 * printing and ending the program are left to the caller.
 */
#include "CommandLine.h"

namespace quillon {

InfoRequest infoRequestOf(const QList<QByteArray> &arguments)
{
    // An option counts only when it stands alone: "--help notes.txt" is two arguments and gives
    // None. An empty list ends here too, so front() has an element to read.
    if (arguments.size() != 1)
        return InfoRequest::None;
    if (arguments.front() == "--help")
        return InfoRequest::Help;
    if (arguments.front() == "--version")
        return InfoRequest::Version;
    return InfoRequest::None;
}

QByteArray infoText(InfoRequest request)
{
    switch (request) {
    case InfoRequest::Help:
        return QByteArrayLiteral(
            "Usage: squillon [FILE]\n"
            "A small editor for plain 8-bit text files of up to 65,000 bytes.\n"
            "\n"
            "  FILE         the document to open; a name that does not exist yet is\n"
            "               made when the text is saved\n"
            "  --help       show this text and end\n"
            "  --version    show the version and end\n"
            "\n"
            "To open a file named like an option, give its path: squillon ./--help\n");
    case InfoRequest::Version:
        return QByteArrayLiteral("Quillon " QUILLON_VERSION "\n");
    case InfoRequest::None:
        break;
    }
    return {};
}

} // namespace quillon
