// Compiled against the core's include paths only: any Qt header reachable from the core's
// headers fails this build.
#if __has_include(<QtCore/qglobal.h>) || __has_include(<QString>)
#error "a Qt header is reachable from the core library"
#endif
#include "analysis/LexiconCompressor.h"
#include "analysis/StopFlag.h"
#include "analysis/TextCleaning.h"
#include "app/DataPaths.h"
#include "app/FirstStart.h"
#include "app/SettingsFile.h"
#include "app/Version.h"
#include "common/Codecs.h"
#include "common/FileIO.h"
#include "common/NumberFormat.h"
#include "common/TextRoutines.h"
#include "web/ContentType.h"
#include "web/FetchLimits.h"
#include "web/VersionCheck.h"
#include "web/WebAddress.h"
#include "web/WelcomeAnswer.h"
