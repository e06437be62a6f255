#pragma once
// ToolEdition lives in the page kit, where pages read it through PageHost; this header
// keeps the path that programs built on the window include.
#include "ui/tool_edition.h"
