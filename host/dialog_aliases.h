// The dialogs `wkhost dialog` runs, each by a short alias.
//
// An alias names the launcher it runs, says in one line what the dialog is for, and knows its
// record: the JSON schema (reading the record from --record, writing it to the output) and, for
// records a drawing holds, how to take the record from a drawing and put it back (--drawing,
// --save). Its run function runs the launcher on the record, which it may change, and gives the
// launcher's result: true or false, or nothing (std::nullopt) for a launcher that returns nothing.
// Without --record and --drawing the record is the schema's defaults.
//
// A dialog family registers its aliases in one function, one block per dialog, in
// host/dialogs/<family>_dialogs.cpp (host/dialogs/dialogs.h lists the families):
//
//   aliases.add(DialogAliasOf<NewRow>{
//       .alias = "example",
//       .launcher = "CDlgNewRow",
//       .description = "the window layer's example dialog: a new row's name, kind and flag",
//       .schema = RecordSchema<NewRow>().field("name", &NewRow::name).field("required", &NewRow::required),
//       .run = [](NewRow& row) -> DialogResult { ... return dialog.DoModal() == IDOK; }});
//
// Aliases are unique: add refuses a second alias of the same name (false, the first stays), and
// an alias without a name or a run function.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/record_json.h"
#include "platform/hdcore/drawing.h"

namespace host {

// A launcher's result: true, false, or nothing for a launcher that returns nothing.
using DialogResult = std::optional<bool>;

template <typename Record>
struct DrawingRecord {
  // Takes the record from the drawing; `macro` is --macro's name (empty when not given). False
  // with a reason when the drawing does not hold it.
  std::function<bool(Hd_Drawing& drawing, const std::wstring& macro, Record& record, std::string& error)> read;
  // Puts the record back into the drawing after the dialog, before --save writes the file.
  std::function<bool(Hd_Drawing& drawing, const std::wstring& macro, const Record& record, std::string& error)> write;
};

template <typename Record>
struct DialogAliasOf {
  std::string alias;
  std::string launcher;
  std::string description;
  RecordSchema<Record> schema;
  std::function<DialogResult(Record& record)> run;
  DrawingRecord<Record> drawing = {};  // none: the alias takes no record from a drawing
};

// The record of one run of an alias, whatever its type.
class AliasRecord {
 public:
  virtual ~AliasRecord() = default;
  // False with "$.path: reason"; the record is then unchanged.
  virtual bool readJson(const Json& j, std::string& error) = 0;
  virtual Json toJson() const = 0;
  virtual bool readDrawing(Hd_Drawing& drawing, const std::wstring& macro, std::string& error) = 0;
  virtual bool writeDrawing(Hd_Drawing& drawing, const std::wstring& macro, std::string& error) const = 0;
  virtual DialogResult run() = 0;
};

struct DialogAlias {
  std::string alias;
  std::string launcher;
  std::string description;
  bool takesDrawing = false;
  // A record holding the schema's defaults.
  std::function<std::unique_ptr<AliasRecord>()> newRecord;
};

class DialogAliases {
 public:
  template <typename Record>
  bool add(DialogAliasOf<Record> entry);

  // The alias of that name (exact spelling), or null.
  const DialogAlias* find(std::string_view alias) const;
  // Every alias, in alias order.
  std::vector<const DialogAlias*> all() const;

 private:
  template <typename Record>
  class Slot;
  bool insert(DialogAlias alias);
  std::vector<DialogAlias> aliases_;
};

template <typename Record>
class DialogAliases::Slot : public AliasRecord {
 public:
  explicit Slot(std::shared_ptr<const DialogAliasOf<Record>> entry) : entry_(std::move(entry)) {}

  bool readJson(const Json& j, std::string& error) override { return entry_->schema.read(j, record_, error); }
  Json toJson() const override { return entry_->schema.write(record_); }
  bool readDrawing(Hd_Drawing& drawing, const std::wstring& macro, std::string& error) override {
    if (!entry_->drawing.read) {
      error = "the record of \"" + entry_->alias + "\" does not come from a drawing";
      return false;
    }
    Record read{};
    if (!entry_->drawing.read(drawing, macro, read, error)) return false;
    record_ = std::move(read);
    return true;
  }
  bool writeDrawing(Hd_Drawing& drawing, const std::wstring& macro, std::string& error) const override {
    if (!entry_->drawing.write) {
      error = "the record of \"" + entry_->alias + "\" cannot be put into a drawing";
      return false;
    }
    return entry_->drawing.write(drawing, macro, record_, error);
  }
  DialogResult run() override { return entry_->run(record_); }

 private:
  std::shared_ptr<const DialogAliasOf<Record>> entry_;
  Record record_{};
};

template <typename Record>
bool DialogAliases::add(DialogAliasOf<Record> entry) {
  if (!entry.run) return false;
  auto shared = std::make_shared<const DialogAliasOf<Record>>(std::move(entry));
  DialogAlias alias;
  alias.alias = shared->alias;
  alias.launcher = shared->launcher;
  alias.description = shared->description;
  alias.takesDrawing = static_cast<bool>(shared->drawing.read);
  alias.newRecord = [shared]() -> std::unique_ptr<AliasRecord> { return std::make_unique<Slot<Record>>(shared); };
  return insert(std::move(alias));
}

}  // namespace host
