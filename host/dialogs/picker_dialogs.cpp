// The pickers: the look-up, select-image and CIS/2 dialogs on their exported records, and the
// select-macro dialog on the launcher's arguments.
#include "dialogs/cis2_dialog.h"
#include "dialogs/lookup_dialog.h"
#include "dialogs/select_image_dialog.h"
#include "dialogs/select_macro_dialog.h"
#include "host/dialogs/dialogs.h"
#include "host/script_user.h"

namespace host {
namespace {

// What StartDlgSelectMacro takes and gives back. The flags are given as the names that are not
// offered ("hidden"); without any, the launcher's form without flags runs.
struct SelectMacroRecord {
  // Caption handed to the launcher.
  Hd_String title;
  // The macro names offered. Each one gets one flag when `hidden` is not empty.
  Hd_StringArray names;
  // Names from `names` whose flag is false. An empty list selects the launcher overload without
  // flags.
  Hd_StringArray hidden;
  // The width and height are both 64 unless the record sets them. The schema limits each to
  // -1024..1024.
  int thumbWidth = 64;
  int thumbHeight = 64;
  bool alternative = true;
  bool showHint = false;
  // Filled by the launcher with the picked name.
  Hd_String chosen;
};

}  // namespace

void addPickerDialogs(DialogAliases& aliases) {
  using L = GvLookUpDlgData;
  // The schema limits the integers: firstChoice and secondChoice to -1..2, option to 0..1 and
  // action to 0..2.
  aliases.add(DialogAliasOf<L>{
      .alias = "lookup",
      .launcher = "StartDlgLookUp",
      .description = "the criteria of a look-up: five fields with proposals, two choices, an option and a check",
      .schema = RecordSchema<L>()
                    .field("firstText", &L::firstText)
                    .field("firstProposals", &L::firstProposals)
                    .field("secondText", &L::secondText)
                    .field("secondProposals", &L::secondProposals)
                    .field("thirdText", &L::thirdText)
                    .field("thirdProposals", &L::thirdProposals)
                    .field("fourthText", &L::fourthText)
                    .field("fourthProposals", &L::fourthProposals)
                    .integer("firstChoice", &L::firstChoice, -1, 2)
                    .field("fifthText", &L::fifthText)
                    .field("fifthProposals", &L::fifthProposals)
                    .integer("secondChoice", &L::secondChoice, -1, 2)
                    .integer("option", &L::option, 0, 1)
                    .field("check", &L::check)
                    .integer("action", &L::action, 0, 2),
      .run = [](L& r) -> DialogResult { return StartDlgLookUp(r); },
  });

  using I = GvSelectImageDlgData;
  aliases.add(DialogAliasOf<I>{
      .alias = "select-image",
      .launcher = "StartDlgSelectImage",
      .description = "chooses one of a set of bitmap files shown as thumbnails",
      .schema = RecordSchema<I>()
                    .field("caption", &I::caption)
                    .field("imageFiles", &I::imageFiles)
                    .field("selectedName", &I::selectedName),
      .run = [](I& r) -> DialogResult {
        // The files as the script names them (host paths); the dialog reads Windows-style paths
        // and its choice is given back as the record listed it.
        I data = r;
        // Converts a copy, so the caller's record keeps the paths exactly as the script gave them.
        for (Hd_String& file : data.imageFiles) file = scriptPath(file.str());
        // On a false result `r` is left untouched.
        if (!StartDlgSelectImage(data)) return false;
        // The dialog returns one of the converted paths, so its index finds the matching entry in
        // the record's own list. For example, if the third converted path is chosen, `r` gets the
        // third path as the script wrote it. If the name is not found (-1), the dialog's
        // selectedName is passed on as it is.
        const int chosen = data.imageFiles.find(data.selectedName, true);
        r.selectedName = chosen >= 0 ? r.imageFiles[chosen] : data.selectedName;
        return true;
      },
  });

  using C = GvDlgCis2Data;
  aliases.add(DialogAliasOf<C>{
      .alias = "cis2",
      .launcher = "StartDlgCis2Info",
      .description = "the options of a CIS/2 exchange, and the library's profile-name translation table",
      .schema = RecordSchema<C>()
                    .field("firstMode", &C::firstMode)
                    .field("firstCheck", &C::firstCheck)
                    .field("option", &C::option)
                    .field("secondCheck", &C::secondCheck)
                    .field("thirdCheck", &C::thirdCheck),
      .run = [](C& r) -> DialogResult { return StartDlgCis2Info(r); },
  });

  using M = SelectMacroRecord;
  aliases.add(DialogAliasOf<M>{
      .alias = "select-macro",
      .launcher = "StartDlgSelectMacro",
      .description = "picks a macro drawing of the library's Macros folder by its picture, through a filter",
      .schema = RecordSchema<M>()
                    .field("title", &M::title)
                    .field("names", &M::names)
                    .field("hidden", &M::hidden)
                    .integer("thumbWidth", &M::thumbWidth, -1024, 1024)
                    .integer("thumbHeight", &M::thumbHeight, -1024, 1024)
                    .field("alternative", &M::alternative)
                    .field("showHint", &M::showHint)
                    .field("chosen", &M::chosen),
      .run = [](M& r) -> DialogResult {
        // Without hidden names, the overload with no flags runs, and every name keeps the
        // launcher's own handling.
        if (r.hidden.isEmpty()) {
          return StartDlgSelectMacro(r.title, r.names, r.thumbWidth, r.thumbHeight, r.chosen, r.alternative, r.showHint);
        }
        AcArray<bool> flags;
        // Builds one flag per name: true unless that name is listed in `hidden`. For example,
        // names [A, B, C] with hidden [B] give flags [true, false, true].
        for (const Hd_String& name : r.names) flags.append(!r.hidden.contains(name, false));
        return StartDlgSelectMacro(r.title, r.names, flags, r.thumbWidth, r.thumbHeight, r.chosen, r.alternative,
                                   r.showHint);
      },
  });
}

}  // namespace host
