/*
 * Implements the run-time class chain, the service dictionary and the two services that the system
 * registry holds. Each `desc` returns a function-local static `AcRxClass` linked to its parent, so
 * `isKindOf` walks from an object's own class up towards `AcRxObject`, and `cast` applies that
 * check before its `static_cast`. The linker's calls only log and succeed, while the command stack
 * keeps commands in a vector and compares groups and names ignoring case.
 */
#include "platform/cad/rx_object.h"

#include "platform/cad/host_log.h"
#include "platform/win/text.h"

// Follows parent links from this class; a class counts as derived from itself, and a null `other`
// never matches because the loop stops before reaching null.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  for (const AcRxClass* c = this; c != nullptr; c = c->parent_) {
    if (c == other) return true;
  }
  return false;
}

AcRxClass* AcRxObject::desc() {
  static AcRxClass cls(L"AcRxObject", nullptr);
  return &cls;
}

AcRxClass* AcRxDictionary::desc() {
  static AcRxClass cls(L"AcRxDictionary", AcRxObject::desc());
  return &cls;
}

AcRxObject* AcRxDictionary::at(const wchar_t* key) const {
  // A null key returns null instead of building a string from it.
  if (key == nullptr) return nullptr;
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second.get();
}

void AcRxDictionary::atPut(const wchar_t* key, std::unique_ptr<AcRxObject> object) {
  // A null key stores nothing; the passed object is then destroyed along with the parameter.
  if (key != nullptr) entries_[key] = std::move(object);
}

// True only when an entry was actually erased.
bool AcRxDictionary::remove(const wchar_t* key) { return key != nullptr && entries_.erase(key) > 0; }

AcRxClass* AcRxDynamicLinker::desc() {
  static AcRxClass cls(L"AcRxDynamicLinker", AcRxObject::desc());
  return &cls;
}

AcRxDynamicLinker* AcRxDynamicLinker::cast(AcRxObject* object) {
  return object != nullptr && object->isKindOf(desc()) ? static_cast<AcRxDynamicLinker*>(object) : nullptr;
}

bool AcRxDynamicLinker::unlockApplication(void*) const {
  cad::logHostEvent(L"unlockApplication");
  return true;
}

bool AcRxDynamicLinker::registerAppMDIAware(void*) const {
  cad::logHostEvent(L"registerAppMDIAware");
  return true;
}

AcRxClass* AcEdCommandStack::desc() {
  static AcRxClass cls(L"AcEdCommandStack", AcRxObject::desc());
  return &cls;
}

AcEdCommandStack* AcEdCommandStack::cast(AcRxObject* object) {
  return object != nullptr && object->isKindOf(desc()) ? static_cast<AcEdCommandStack*>(object) : nullptr;
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const wchar_t* group, const wchar_t* globalName,
                                               const wchar_t* localName, int flags, AcRxFunctionPtr function) {
  // A null group, or a null or empty global name, is refused before the duplicate check.
  if (group == nullptr || globalName == nullptr || *globalName == 0) return Acad::eInvalidInput;
  // The check ignores case, so "cmd" after "CMD" gives `eDuplicateKey`, and nothing is logged.
  if (hasCommand(globalName)) return Acad::eDuplicateKey;
  // A null local name falls back to the global name.
  commands_.push_back({group, globalName, localName == nullptr ? globalName : localName, flags, function});
  cad::logHostEvent(std::wstring(L"addCommand ") + group + L" " + globalName);
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const wchar_t* group) {
  const std::wstring name = group == nullptr ? L"" : group;
  cad::logHostEvent(L"removeGroup " + name);
  // Erases every command whose group matches ignoring case, with a null group treated as the empty
  // name; the result is `eOk` even when nothing matched.
  std::erase_if(commands_, [&](const Command& c) { return win::equalsIgnoreCase(c.group, name); });
  return Acad::eOk;
}

bool AcEdCommandStack::hasGroup(const wchar_t* group) const {
  for (const auto& c : commands_) {
    if (win::equalsIgnoreCase(c.group, group == nullptr ? L"" : group)) return true;
  }
  return false;
}

bool AcEdCommandStack::hasCommand(const wchar_t* globalName) const {
  for (const auto& c : commands_) {
    if (win::equalsIgnoreCase(c.globalName, globalName == nullptr ? L"" : globalName)) return true;
  }
  return false;
}

AcRxDictionary* acrxSysRegistry() {
  // The lambda runs once, on the first call, and the registry is never deleted.
  static AcRxDictionary* registry = [] {
    auto* r = new AcRxDictionary();  // lives for the whole process, as the application's does
    r->atPut(ACRX_DYNAMIC_LINKER, std::make_unique<AcRxDynamicLinker>());
    r->atPut(ACRX_COMMAND_DOCK, std::make_unique<AcEdCommandStack>());
    return r;
  }();
  return registry;
}
