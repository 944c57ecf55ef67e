// The CAD host's run-time classes and its system registry of services.
//
// AcRxObject carries a run-time class (AcRxClass) so that a service found by name can be checked
// for its kind before use (isKindOf / cast). The system registry (acrxSysRegistry) is a
// dictionary from service names to objects; the host fills it with the two services the module
// asks for: "DynamicLinker" (an AcRxDynamicLinker) and "ACAD_REGISTERED_COMMANDS" (an
// AcEdCommandStack). Every service call is logged (platform/cad/host_log.h) so tests and
// `wkhost --verbose` can show the order in which the module called them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/error_status.h"
#include "platform/cad/export.h"

namespace AcRx {

enum AppMsgCode { kNullMsg = 0, kInitAppMsg = 1, kUnloadAppMsg = 2 };
enum AppRetCode { kRetOK = 0, kRetError = 3 };

}  // namespace AcRx

#define ACRX_DYNAMIC_LINKER L"DynamicLinker"
#define ACRX_COMMAND_DOCK L"ACAD_REGISTERED_COMMANDS"

class PLATCAD_API AcRxClass {
 public:
  AcRxClass(const wchar_t* name, const AcRxClass* parent) : name_(name), parent_(parent) {}
  const wchar_t* name() const { return name_; }
  const AcRxClass* myParent() const { return parent_; }
  bool isDerivedFrom(const AcRxClass* other) const;

 private:
  const wchar_t* name_;
  const AcRxClass* parent_;
};

class PLATCAD_API AcRxObject {
 public:
  virtual ~AcRxObject() = default;
  static AcRxClass* desc();
  virtual AcRxClass* isA() const { return desc(); }
  bool isKindOf(const AcRxClass* cls) const { return cls != nullptr && isA()->isDerivedFrom(cls); }
};

class PLATCAD_API AcRxDictionary : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override { return desc(); }
  // The object stored under `key`, or null.
  AcRxObject* at(const wchar_t* key) const;
  // Stores `object` (owned) under `key`, replacing and deleting what was there.
  void atPut(const wchar_t* key, std::unique_ptr<AcRxObject> object);
  bool remove(const wchar_t* key);

 private:
  std::map<std::wstring, std::unique_ptr<AcRxObject>> entries_;
};

class PLATCAD_API AcRxDynamicLinker : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override { return desc(); }
  static AcRxDynamicLinker* cast(AcRxObject* object);
  bool unlockApplication(void* appId) const;
  bool registerAppMDIAware(void* appId) const;
};

// A command: the function the CAD application runs for a command name.
using AcRxFunctionPtr = void (*)();

class PLATCAD_API AcEdCommandStack : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override { return desc(); }
  static AcEdCommandStack* cast(AcRxObject* object);

  Acad::ErrorStatus addCommand(const wchar_t* group, const wchar_t* globalName, const wchar_t* localName,
                               int flags, AcRxFunctionPtr function);
  // Removes a group with its commands; a group that does not exist is harmless (eOk).
  Acad::ErrorStatus removeGroup(const wchar_t* group);
  bool hasGroup(const wchar_t* group) const;
  bool hasCommand(const wchar_t* globalName) const;

 private:
  struct Command {
    std::wstring group, globalName, localName;
    int flags = 0;
    AcRxFunctionPtr function = nullptr;
  };
  std::vector<Command> commands_;
};

// The registry, created on first use with both services in place.
PLATCAD_API AcRxDictionary* acrxSysRegistry();
