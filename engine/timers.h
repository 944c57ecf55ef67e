// The evaluation's timers: one Hd_Timer per step, exported for profiling. They measure only and
// change no result.
#pragma once

#include "module/export.h"
#include "platform/hdcore/timer.h"

// Shared across the module through WK_API. The tests compare gInitMapping and gInitFromMacro
// counts before and after one getFromMacro call, each rising by exactly one, which shows how many
// times a step ran.
WK_API extern Hd_Timer gLoadFile;
WK_API extern Hd_Timer gInitMapping;
WK_API extern Hd_Timer gInitWkForInput;
WK_API extern Hd_Timer gInitFromMacro;
WK_API extern Hd_Timer gWkSGetFromMacro;
WK_API extern Hd_Timer gSetMacroValuelsToWk;
WK_API extern Hd_Timer gWkSreplaceGenVars;
WK_API extern Hd_Timer gCalcMain;
WK_API extern Hd_Timer gSetToMacro;
WK_API extern Hd_Timer gGetFromVars;
WK_API extern Hd_Timer gCalcChild;
WK_API extern Hd_Timer gSetToVars;
WK_API extern Hd_Timer gRegisterFuntions;
WK_API extern Hd_Timer gFindDuplicates;
// The gCalcCell timers split one cell's calculation into its sub-steps, each measured on its own.
WK_API extern Hd_Timer gCalcCells;
WK_API extern Hd_Timer gCalcCellSplitSymbol;
WK_API extern Hd_Timer gCalcCellFindVarCell;
WK_API extern Hd_Timer gCalcCellFindFunctions;
WK_API extern Hd_Timer gCalcCellCalcNativeFunctions;
WK_API extern Hd_Timer gCalcCellCalcFunctionsPrepare;
WK_API extern Hd_Timer gCalcCellCalcFunctions;
WK_API extern Hd_Timer gCalcCellGetVarNames;
WK_API extern Hd_Timer gCalcCellGetVarCoordName;
WK_API extern Hd_Timer gCalcCellGetVarCoords;
WK_API extern Hd_Timer gCalcCellReplaceVariables;
