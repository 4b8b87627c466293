// aygshell.h of a Pocket PC SDK: its names are in ce_extras.h.
#pragma once

#include "ce_extras.h"
