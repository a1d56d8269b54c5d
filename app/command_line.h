#pragma once
// The start-up switches "/u" and "/min": found anywhere in the lower-cased
// arguments, so "/U", "/Min" and "/update" count too. The program's own path is
// never searched (paths such as /usr/bin hold "/u").

#include <QStringList>

bool ArgumentsContain(const QStringList& arguments, const QString& lowerCaseSwitch);
