// The application's icon, as the build writes it and compiles it into the program.
#pragma once

#include <QIcon>

// The icon at each of its sizes.
QIcon Edit_QtAppIcon();
