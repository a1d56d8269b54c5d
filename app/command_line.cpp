/*
 * Matches by substring, so `lowerCaseSwitch` must arrive in lower case.
 */
#include "app/command_line.h"

bool ArgumentsContain(const QStringList& arguments, const QString& lowerCaseSwitch)
{
    return arguments.join(u' ').toLower().contains(lowerCaseSwitch);
}
