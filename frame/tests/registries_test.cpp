/*
 * Tests the module's registries. These are the modeless macro dialog table with its slot reuse and
 * deferred closes, and the single modeless editor. The entry messages, the standards dialog pool
 * and the shared record of the callback data are tested too.
 */
#include <gtest/gtest.h>

#include "engine/standards_dialog.h"
#include "frame/callback_data.h"
#include "module/module_state.h"
#include "frame/tests/frame_fixture.h"
#include "macrodlg/dlg_macro.h"
#include "macroedit/dlg_edit_macro.h"
#include "platform/ui/dump.h"

namespace {

using wktest::FrameTest;

// Helper: a macro record with only the title set.
MacroData record(const wchar_t* title) {
  MacroData d;
  d.title = title;
  return d;
}

// Opens a modeless dialog without keeping the focus and returns its slot; -99 comes back if the
// slot was never written.
int open(const wchar_t* title) {
  MacroData d = record(title);
  int slot = -99;
  EXPECT_TRUE(StartDlgMacroModeless(false, d, slot));
  return slot;
}

TEST_F(FrameTest, MacroDialogSlotsAreReusedAndTheTableShrinksFromItsEnd) {
  // Slots 0 and 1 are taken in order; freeing 0 then lets the next open reuse it.
  EXPECT_EQ(open(L"first"), 0);
  EXPECT_EQ(open(L"second"), 1);
  EXPECT_TRUE(EndDlgMacroModeless(0));
  EXPECT_EQ(gMacroDlgs.length(), 2);  // a freed slot in the middle stays
  EXPECT_EQ(open(L"third"), 0);
  EXPECT_EQ(gMacroDlgs[0]->record().title, L"third");
  EXPECT_EQ(gMacroDlgs[0]->slot(), 0);
  // Closing slot 1 shrinks the table to its non-null prefix.
  EXPECT_TRUE(EndDlgMacroModeless(1));
  EXPECT_EQ(gMacroDlgs.length(), 1);
  // The table is [third] here, so the new dialog goes into a new slot at the end.
  EXPECT_EQ(open(L"fourth"), 1);
  EXPECT_TRUE(EndDlgMacroModeless(0));
  EXPECT_TRUE(EndDlgMacroModeless(1));
  EXPECT_EQ(gMacroDlgs.length(), 0);  // every trailing null goes
  // Four closes, each posting one command prompt.
  EXPECT_EQ(cad::postedCommands().size(), 4u);
  EXPECT_TRUE(cad::postedCommands().back().prompt);
}

TEST_F(FrameTest, ModelessDialogsLiveUnderTheMainWindowAndGiveFocusBack) {
  MacroData d = record(L"m");
  int slot = -1;
  ASSERT_TRUE(StartDlgMacroModeless(false, d, slot));
  const HWND dlg = gMacroDlgs[slot]->m_hWnd;
  EXPECT_TRUE(IsWindowVisible(dlg));
  EXPECT_EQ(GetParent(dlg), adsw_acadMainWnd());
  EXPECT_EQ(GetFocus(), adsw_acadMainWnd());
  // Slot 0 is taken, so this opens slot 1, and the focus does not go back to the main window.
  ASSERT_TRUE(StartDlgMacroModeless(true, d, slot));
  EXPECT_NE(GetFocus(), adsw_acadMainWnd());
}

TEST_F(FrameTest, GetDlgMacroDataRefusesBadSlotsAndLeavesTheRecord) {
  open(L"zero");
  open(L"one");
  EndDlgMacroModeless(0);
  const int bad[] = {-1, 2, 0};  // before the table, its length, a freed slot
  for (int slot : bad) {
    MacroData out = record(L"untouched");
    EXPECT_FALSE(GetDlgMacroData(slot, out)) << slot;
    EXPECT_EQ(out.title, L"untouched");
  }
  MacroData out;
  ASSERT_TRUE(GetDlgMacroData(1, out));
  EXPECT_EQ(out.title, L"one");
  // Ending refuses the same slots as reading does.
  EXPECT_FALSE(EndDlgMacroModeless(-1));
  EXPECT_FALSE(EndDlgMacroModeless(0));
}

TEST_F(FrameTest, ABusyDialogClosesAboutFiftyMillisecondsLater) {
  const int slot = open(L"busy");
  // Marks the record as in use, so the close is deferred.
  gMacroDlgs[slot]->record().busy = true;
  EXPECT_TRUE(EndDlgMacroModeless(slot));
  EXPECT_NE(gMacroDlgs[slot], nullptr);  // still open
  ASSERT_EQ(gMacroDlgCloseTimers.length(), 1);
  // 49 ms is one short of the 50 ms timer, so nothing has run yet.
  user().advanceTime(49);
  EXPECT_NE(gMacroDlgs[slot], nullptr);
  EXPECT_EQ(cad::commandLineText(), L"");
  // Still busy when the timer fires: it prints, and defers again.
  user().advanceTime(1);
  EXPECT_EQ(cad::commandLineText(), L"Delayed timer called.\n");
  // The firing pair was replaced by a new one, so there is still exactly one pair.
  ASSERT_EQ(gMacroDlgCloseTimers.length(), 1);
  EXPECT_NE(gMacroDlgs.length(), 0);
  gMacroDlgs[slot]->record().busy = false;
  // No longer busy: the next tick closes the dialog, empties the table and the timers, and posts
  // the only prompt.
  user().advanceTime(50);
  EXPECT_EQ(cad::commandLineText(), L"Delayed timer called.\nDelayed timer called.\n");
  EXPECT_EQ(gMacroDlgs.length(), 0);
  EXPECT_EQ(gMacroDlgCloseTimers.length(), 0);
  EXPECT_EQ(cad::postedCommands().size(), 1u);
}

TEST_F(FrameTest, TheModelessEditorExistsOnce) {
  EditConstrData d;
  d.macroName = L"first";
  EXPECT_TRUE(StartDlgEditConstraints(d));
  ASSERT_NE(gEditConstrDlg, nullptr);
  CDlgEditMacro* editor = gEditConstrDlg;
  // The launcher marks the editor modeless before creating its window.
  EXPECT_TRUE(editor->modeless());
  EXPECT_EQ(GetFocus(), adsw_acadMainWnd());
  d.macroName = L"second";
  EXPECT_TRUE(StartDlgEditConstraints(d));  // true, and nothing changes
  EXPECT_EQ(gEditConstrDlg, editor);
  EXPECT_EQ(gEditConstrDlg->record().macroName, L"first");
  EndDlgEditConstraints();
  EXPECT_EQ(gEditConstrDlg, nullptr);
  // A successful close prints nothing.
  EXPECT_EQ(cad::commandLineText(), L"");
  EXPECT_EQ(cad::postedCommands().size(), 1u);
}

TEST_F(FrameTest, AnEditorWhoseWindowCannotBeDestroyedIsReportedAndStillDeleted) {
  EditConstrData d;
  StartDlgEditConstraints(d);
  ASSERT_NE(gEditConstrDlg, nullptr);
  DestroyWindow(gEditConstrDlg->m_hWnd);  // gone behind the registry's back
  EndDlgEditConstraints();
  // The failed DestroyWindow is only reported; the prompt is still posted.
  EXPECT_EQ(cad::commandLineText(), L"Erase window failed\n");
  EXPECT_EQ(gEditConstrDlg, nullptr);
  EXPECT_EQ(cad::postedCommands().size(), 1u);
}

TEST_F(FrameTest, UnloadRemovesTheGroupThenEndsDialogsThenTheEditor) {
  open(L"a");
  open(L"b");
  EditConstrData d;
  StartDlgEditConstraints(d);
  cad::clearHostLog();
  acrxEntryPoint(AcRx::kUnloadAppMsg, this);
  // After the group is removed, one prompt is posted per closed macro dialog, then one for the
  // editor.
  EXPECT_EQ(cad::hostLog(), (std::vector<std::wstring>{L"removeGroup HALVARD_WK", L"post prompt", L"post prompt",
                                                        L"post prompt"}));
  EXPECT_EQ(gMacroDlgs.length(), 0);
  EXPECT_EQ(gEditConstrDlg, nullptr);
}

TEST_F(FrameTest, UnloadOnlyDefersABusyDialog) {
  open(L"busy");
  gMacroDlgs[0]->record().busy = true;
  acrxEntryPoint(AcRx::kUnloadAppMsg, this);
  // The busy dialog stays in its slot with a close pending, even after the unload.
  EXPECT_EQ(gMacroDlgs.length(), 1);
  EXPECT_EQ(gMacroDlgCloseTimers.length(), 1);
  gMacroDlgs[0]->record().busy = false;
  // Once the record is free, the pending timer closes the dialog.
  user().advanceTime(50);
  EXPECT_EQ(gMacroDlgs.length(), 0);
}

TEST_F(FrameTest, InitialiseUnlocksRegistersAndLoadsTheCheckPictures) {
  cad::clearHostLog();
  // A second initialise message, after the fixture's, must load the bitmaps again.
  acrxEntryPoint(AcRx::kInitAppMsg, this);
  EXPECT_EQ(cad::hostLog(), (std::vector<std::wstring>{L"unlockApplication", L"registerAppMDIAware"}));
  for (CBitmap* b : {&gBitmap8134, &gBitmap8136}) {
    ASSERT_NE(b->GetSafeHandle(), nullptr);
    EXPECT_EQ(b->GetSize(), CSize(13, 13));
  }
  // Messages that have no case are answered kRetOK too.
  EXPECT_EQ(acrxEntryPoint(AcRx::kNullMsg, this), AcRx::kRetOK);
}

TEST_F(FrameTest, PoolHandsOutFreeDialogsAndCreatesNewOnes) {
  CDlgWkStandards* a = gWkDlgsMgr.getDlg();
  CDlgWkStandards* b = gWkDlgsMgr.getDlg();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // getDlg hands out dialogs that exist but are not shown, parented to the main window.
  EXPECT_FALSE(IsWindowVisible(a->m_hWnd));  // never shown
  EXPECT_EQ(ui::templateIdOf(a->m_hWnd), 253);
  EXPECT_NE(GetDlgItem(a->m_hWnd, CDlgWkStandards::kGridPlaceholder), nullptr);
  EXPECT_EQ(GetParent(a->m_hWnd), adsw_acadMainWnd());
  // A released dialog is free again, and the next getDlg returns it instead of a new one.
  EXPECT_EQ(gWkDlgsMgr.releaseDlg(a), Acad::eOk);
  EXPECT_EQ(gWkDlgsMgr.getDlg(), a);  // reused
  CDlgWkStandards stranger;
  // Only dialogs from the pool can be released; a foreign or null pointer gets eInvalidInput.
  EXPECT_EQ(gWkDlgsMgr.releaseDlg(&stranger), Acad::eInvalidInput);
  EXPECT_EQ(gWkDlgsMgr.releaseDlg(nullptr), Acad::eInvalidInput);
  const HWND aWindow = a->m_hWnd;
  // destroyAll empties the pool and destroys the window of each dialog.
  gWkDlgsMgr.destroyAll();
  EXPECT_EQ(gWkDlgsMgr.length(), 0);
  EXPECT_FALSE(IsWindow(aWindow));
}

TEST_F(FrameTest, ACopiedPoolNeverDestroysADialogTwice) {
  // The pool holds one dialog, in use, before the copy is made.
  ASSERT_NE(gWkDlgsMgr.getDlg(), nullptr);
  {
    GvWkDlgsMgr copy = gWkDlgsMgr;  // copies the pointers, not the dialogs
    EXPECT_EQ(copy.length(), 1);
    EXPECT_TRUE(copy.inUse(0));
  }  // the copy's destructor destroys the dialog
  gWkDlgsMgr.destroyAll();  // and the original only drops its entry (asan checks the rest)
  EXPECT_EQ(gWkDlgsMgr.length(), 0);
}

TEST(CallBackData, CopiesShareTheHeapRecord) {
  MacroData d = record(L"one");
  GvMACallBackData data;
  EXPECT_EQ(data.dataClass(), nullptr);
  data.initDataClass(d);
  ASSERT_NE(data.dataClass(), nullptr);
  data.initDataClass(record(L"two"));  // only when none exists yet
  EXPECT_EQ(data.dataClass()->title, L"one");
  data.name = L"n";
  data.value1 = 7;
  // Copy construction and assignment both share the original's record pointer.
  GvMACallBackData copy(data);
  EXPECT_EQ(copy.dataClass(), data.dataClass());
  EXPECT_EQ(copy.value1, 7);
  GvMACallBackData assigned;
  assigned = copy;
  EXPECT_EQ(assigned.dataClass(), data.dataClass());
}

}  // namespace
