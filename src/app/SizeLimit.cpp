/*
 * Checks a planned text length against the platform's limit and tells the user when it is refused.
 * admitLength changes no text itself: on false the caller must leave the text as it is.
 */
#include "SizeLimit.h"

#include "AppContext.h"
#include "platform/Host.h"
#include "platform/SizeLimit.h"

namespace quillon {

void showSizeMessage(AppContext &ctx)
{
    ctx.host->messageBox(byLanguage(ctx.state, QStringLiteral("Max. file size = 64 kByte"),
                                    QStringLiteral("Maximale Dateigrösse ist 64 kByte")),
                         platform::mb::OkOnly | platform::mb::Critical);
}

bool admitLength(AppContext &ctx, qsizetype current, qsizetype result)
{
    if (platform::fitsLimit(current, result))
        return true;
    showSizeMessage(ctx);
    return false;
}

} // namespace quillon
