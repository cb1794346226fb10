#include "lang/texts.h"

namespace orv {

// Placeholder memo until the real texts are written: the fixed frame only.
const char* BuiltInAboutLine(int row, int /*slot*/)
{
    if (row == 23)
        return "------------------------------------------------------------";
    if (row == 74)
        return "                                   *       *        *";
    return "";
}

} // namespace orv
