/*
 * Ties native declarations of classes, interfaces and events to the runtime's class records.
 * Constructors and DeclareEvent link the declarations into lists, and
 * BindClassDeclsToRuntimeClasses walks these once, matching names and filling in class pointers
 * and event ids. An id is the event's index in the class's table plus one, so that 0 can mean
 * none. Lookups then go from a declaration's id, or from a name through EventIndex, to the handler
 * in the object's table. When a record is destroyed, ForgetClassRecord clears the pointers to it
 * and makes each ClassDefinition search again.
 */
#include "core/object/class_decl.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/bytes.h"
#include "base/check.h"

namespace vell {
namespace {

// The list heads are zero before any constructor runs, so static declarations in other files can
// link themselves in whatever the order of initialization.
ClassDeclBase* sNewestClassDecl;
InterfaceDecl* sNewestInterfaceDecl;
constinit DeclaredEvent* sNewestDeclaredEvent = nullptr;
bool sIsBound = false;
// Lets a ClassDefinition, which is on no list, notice that its cached record may be gone.
std::atomic<uint64_t> sDestroyedRecords = 0;

// Class names compare without regard to ASCII case.
std::string FoldedName(std::string_view name) {
  std::string folded(name);
  // Only A to Z change, whatever the locale; the bytes of other UTF-8 characters stay as they are.
  for (char& c : folded) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return folded;
}

}  // namespace

// Handlers are looked up by name whenever an event fires, which a walk along the names of the
// class and its superclasses made slow for a mouse move over many controls.
class EventIndex {
 public:
  // Where two share a name, a class's own event hides its superclass's, and the first declared
  // of a class's own wins.
  explicit EventIndex(const ClassDeclBase& decl) {
    // The walk goes from the class upwards and try_emplace keeps the first entry of a name, which
    // is what lets a subclass hide its superclass's event.
    for (const ClassDeclBase* each = &decl; each; each = each->mSuper) {
      for (const EventDecl& event : each->mEvents) {
        if (event.name) mEvents.try_emplace(event.name, &event);
      }
      for (const DeclaredEvent* declared = sNewestDeclaredEvent; declared;
           declared = declared->next) {
        // One list holds the declared events of all classes, so each is matched by its owner.
        if (declared->owner == each) mEvents.try_emplace(declared->event.name, &declared->event);
      }
    }
  }

  const EventDecl* Find(std::string_view name) const {
    const auto found = mEvents.find(name);
    return found == mEvents.end() ? nullptr : found->second;
  }

 private:
  // Must agree with FoldedEqual: names that differ only in case have to hash alike, or the map
  // would miss them.
  struct FoldedHash {
    size_t operator()(std::string_view name) const {
      uint64_t hash = kFnvOffsetBasis;
      // This is FNV-1a over the lowered bytes. The cast keeps a byte above 127 from being
      // sign-extended.
      for (const char c : name) hash = (hash ^ ASCIIToLower(static_cast<uint8_t>(c))) * kFnvPrime;
      return static_cast<size_t>(hash);
    }
  };
  struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const {
      return EqualsIgnoringCase(a, b);
    }
  };

  static constexpr uint64_t kFnvOffsetBasis = 0xcbf29ce484222325;
  static constexpr uint64_t kFnvPrime = 0x100000001b3;

  // The keys are views of the declarations' names, which must outlive the index.
  std::unordered_map<std::string_view, const EventDecl*, FoldedHash, FoldedEqual> mEvents;
};

class ClassBinder {
 public:
  static void BindAll() {
    // Indexing the declarations first lets a single pass over the runtime's records bind them all.
    const auto classDecls = IndexByName(sNewestClassDecl);
    const auto interfaceDecls = IndexByName(sNewestInterfaceDecl);
    for (RuntimeClass* record = RuntimeGetClassList(); record; record = record->next) {
      if (!record->name) continue;
      const std::string name = FoldedName(record->name);
      if (const auto found = classDecls.find(name); found != classDecls.end()) {
        Bind(*found->second, *record);
      }
      if (const auto found = interfaceDecls.find(name); found != interfaceDecls.end()) {
        Bind(*found->second, *record);
      }
    }
    // Waits until all records are bound, since a superclass's record may come later in the list
    // than its subclass's.
    for (const ClassDeclBase* decl = sNewestClassDecl; decl; decl = decl->mNext) {
      if (decl->mClassPtr && decl->mSuper) CheckAncestry(*decl, *decl->mSuper);
    }
    // These ids depend on the owner's record, so they too come after the binding. Events of an
    // unbound owner are passed over.
    for (DeclaredEvent* declared = sNewestDeclaredEvent; declared; declared = declared->next) {
      if (const RuntimeClass* record = declared->owner->mClassPtr) {
        declared->event.id = OwnEventID(*record, declared->event.name);
      }
    }
  }

 private:
  // Of two declarations with one name, the newer wins.
  template <typename Decl>
  static std::unordered_map<std::string, Decl*> IndexByName(Decl* newest) {
    std::unordered_map<std::string, Decl*> index;
    for (Decl* decl = newest; decl; decl = decl->mNext) {
      // The walk starts at the newest and try_emplace keeps what is there, so the older of two
      // namesakes is left unbound.
      index.try_emplace(FoldedName(decl->mName), decl);
    }
    return index;
  }

  static void Bind(ClassDeclBase& decl, RuntimeClass& record) {
    VELL_CHECK_FORMAT(!IsInterface(record), "!isInterface", "decl: %s", decl.mName);
    VELL_CHECK_FORMAT(!record.cppGlueDecl, "!classPtr->cppGlueDecl", "decl: %s", decl.mName);
    decl.mClassPtr = &record;
    record.cppGlueDecl = &decl;
    // An event that the record lacks gets 0, which LookupEventHandler refuses.
    for (EventDecl& event : decl.mEvents) event.id = OwnEventID(record, event.name);
  }

  static void Bind(InterfaceDecl& decl, RuntimeClass& record) {
    VELL_CHECK_FORMAT(IsInterface(record), "isInterface", "decl: %s", decl.mName);
    decl.mClassPtr = &record;
  }

 public:
  // Goes through both lists, because a record has no link back to an interface declaration.
  static void Unbind(const RuntimeClass* record) {
    for (ClassDeclBase* decl = sNewestClassDecl; decl; decl = decl->mNext) {
      if (decl->mClassPtr == record) decl->mClassPtr = nullptr;
    }
    for (InterfaceDecl* decl = sNewestInterfaceDecl; decl; decl = decl->mNext) {
      if (decl->mClassPtr == record) decl->mClassPtr = nullptr;
    }
  }

  // Compares by id and so is of use only after binding; unbound declarations are skipped.
  static std::vector<std::string> UndeclaredEvents() {
    std::vector<std::string> undeclared;
    for (const ClassDeclBase* decl = sNewestClassDecl; decl; decl = decl->mNext) {
      const RuntimeClass* record = decl->mClassPtr;
      if (!record) continue;
      const auto events = EventsOf(*record);
      // Inherited events belong to the superclass's declaration. If the superclass has 3, the
      // class's own begin at index 3, which is id 4.
      for (uint32_t i = record->base ? record->base->events.count : 0; i < events.size(); ++i) {
        if (!IsDeclared(*decl, i + 1)) {
          undeclared.push_back(std::string(record->name) + '.' + events[i].name);
        }
      }
    }
    return undeclared;
  }

 private:
  static bool IsDeclared(const ClassDeclBase& decl, uint32_t id) {
    for (const EventDecl& event : decl.mEvents) {
      if (event.id == id) return true;
    }
    for (const DeclaredEvent* declared = sNewestDeclaredEvent; declared;
         declared = declared->next) {
      if (declared->owner == &decl && declared->event.id == id) return true;
    }
    return false;
  }

  // Searches the class's own events alone, so a declaration is not tied to an inherited namesake.
  // With 3 inherited events, a match at index 4 gives id 5.
  static uint32_t OwnEventID(const RuntimeClass& record, const char* name) {
    const auto events = EventsOf(record);
    for (uint32_t i = record.base ? record.base->events.count : 0; i < events.size(); ++i) {
      if (IsNamed(events[i].name, name)) return i + 1;
    }
    return 0;
  }

  static void CheckAncestry(const ClassDeclBase& decl, const ClassDeclBase& super) {
    // DescendsFrom needs both records, so a superclass left unbound is reported by itself and ends
    // the check.
    if (!VELL_CHECK_FORMAT(super.mClassPtr, "super->mClassPtr", "%s is missing super %s",
                           decl.mName, super.mName)) {
      return;
    }
    VELL_CHECK_FORMAT(DescendsFrom(decl.mClassPtr, super.mClassPtr), "isValidSuper",
                      "%s is does not inherit from super %s", decl.mName, super.mName);
  }
};

void BindClassDeclsToRuntimeClasses() {
  // The flag is set before the work starts, so a repeated call does nothing and DeclareEvent
  // refuses events from here on.
  if (!std::exchange(sIsBound, true)) ClassBinder::BindAll();
}

std::vector<std::string> UndeclaredEvents() { return ClassBinder::UndeclaredEvents(); }

void ForgetClassRecord(const RuntimeClass* record) {
  ClassBinder::Unbind(record);
  // The release pairs with the acquire in Resolve.
  sDestroyedRecords.fetch_add(1, std::memory_order_release);
}

void DeclareEvent(DeclaredEvent& event) {
  // Binding runs once, so an event linked in after it would never be given an id.
  if (!VELL_CHECK_FORMAT(!sIsBound, "!sIsBound", "event: %s", event.event.name)) return;
  event.next = std::exchange(sNewestDeclaredEvent, &event);
}

ClassDeclBase::ClassDeclBase(const char* name, const ClassDeclBase* super,
                             std::initializer_list<const char*> events)
    : mName(name), mSuper(super), mNext(std::exchange(sNewestClassDecl, this)) {
  if (events.size() == 0) return;
  mEvents = {new EventDecl[events.size()], events.size()};  // Lives as long as the process.
  for (size_t i = 0; const char* event : events) mEvents[i++].name = event;
}

ObjectHandle ClassDeclBase::NewInstance() const {
  VELL_CHECK_FORMAT(mClassPtr, "mClassPtr", "%s", mName);
  return ObjectHandle::Adopt(RuntimeNewObject(mClassPtr));
}

// Reads the object's own table, so handlers added at run time are found too: id 5 reads entry 4. A
// nil object quietly gives nil, while an unbound event, or one beyond the end of the object's
// table, is reported by a check.
RuntimeCode ClassDeclBase::LookupEventHandler(RuntimeObject* object, const EventDecl& event) const {
  if (!object) return nullptr;
  const uint32_t eventID = event.id;
  const uint32_t eventCount = object->classPtr->events.count;
  const bool isValid = VELL_CHECK_FORMAT(eventID > 0, "eventID > 0", "%s", event.name) &&
                       VELL_CHECK(eventCount >= eventID) && VELL_CHECK(object->eventTable);
  return isValid ? object->eventTable[eventID - 1].handler : nullptr;
}

RuntimeCode ClassDeclBase::LookupEventHandlerByName(RuntimeObject* object,
                                                    std::string_view name) const {
  // The index is made at the first lookup and then kept, so events declared later are not in it.
  // The acquire makes a table that another thread has just published visible in full.
  const EventIndex* index = mEventIndex.load(std::memory_order_acquire);
  if (!index) {
    auto made = std::make_unique<EventIndex>(*this);
    // Two threads may each build an index, but only one is published. The loser's exchange loads
    // the winner's pointer into index, and its own copy is freed with made.
    if (mEventIndex.compare_exchange_strong(index, made.get(), std::memory_order_acq_rel)) {
      index = made.release();
    }
  }
  // The index points to the declarations and does not copy their ids, so ids filled in after it
  // was made still count.
  const EventDecl* event = index->Find(name);
  return event ? LookupEventHandler(object, *event) : nullptr;
}

// Binds one record outside BindAll. It refuses a record that already has a declaration and, unlike
// Bind, assigns no event ids.
bool ClassDeclBase::BindLate(RuntimeClass& record) {
  if (!VELL_CHECK_FORMAT(!record.cppGlueDecl, "!classPtr->cppGlueDecl", "decl: %s", mName)) {
    return false;
  }
  mClassPtr = &record;
  record.cppGlueDecl = this;
  return true;
}

size_t ClassDeclBase::RecordSize(size_t recordSize, size_t languageSize) const {
  // Another record of the same name may still name this declaration once its own was destroyed.
  VELL_CHECK_FORMAT(mClassPtr && HasBackwardsProperties(*mClassPtr),
                    "mClassPtr->flags & RuntimeClass::kPropertiesBackwardsFlag",
                    "Expected properties to be backwards for %s", mName);
  // The result is never below languageSize: a recordSize of 40 against a languageSize of 48 fails
  // the check and gives 48.
  return VELL_CHECK_AS(recordSize >= languageSize, "sizeof(T) >= instanceSize") ? recordSize
                                                                                : languageSize;
}

bool ClassDeclBase::CheckInstance(const RuntimeObject* object) const {
  if (!VELL_CHECK_AS(object, "obj")) return false;
  const char* className = object->classPtr->name;
  // The missing binding is tested first, so that it is not reported as an object of the wrong
  // class.
  return VELL_CHECK_FORMAT(mClassPtr, "mClassPtr", "%s", className) &&
         VELL_CHECK_FORMAT(IsInstance(object), "RuntimeObjectIsa(obj, mClassPtr)", "%s", className);
}

InterfaceDecl::InterfaceDecl(const char* name)
    : mName(name), mNext(std::exchange(sNewestInterfaceDecl, this)) {}

// While the interface is unbound, no object counts as an instance.
bool InterfaceDecl::IsInstance(RuntimeObject* object) const {
  return mClassPtr && RuntimeObjectIsa(object, mClassPtr);
}

RuntimeCode InterfaceDecl::LookupCode(RuntimeObject* object, std::string_view name) const {
  if (!IsInstance(object)) return nullptr;
  const RuntimeInterface* implementation = FindInterface(*object->classPtr, mClassPtr);
  if (!implementation) return nullptr;
  for (const RuntimeMethod& method : MethodsOf(*mClassPtr)) {
    // The interface's record supplies the name and the slot, and the object's class supplies the
    // code in that slot.
    if (IsNamed(method.name, name)) return implementation->methodTable[method.slot];
  }
  return nullptr;
}

RuntimeClass* ClassDefinition::Resolve() const {
  // The count is read before the search, so a record destroyed meanwhile leaves an old count
  // behind and the next call searches again.
  const uint64_t destroyed = sDestroyedRecords.load(std::memory_order_acquire);
  // A failed search is not remembered, so a class that appears later is found. A cached record
  // stands while the count does: stored at 2, it is looked up anew once the count is 3.
  if (!mClassPtr || mDestroyedBefore != destroyed) {
    mClassPtr = RuntimeFindClass(mName);
    mDestroyedBefore = destroyed;
  }
  return mClassPtr;
}

bool ClassDefinition::IsInstance(RuntimeObject* object) const {
  RuntimeClass* record = Resolve();
  return record && RuntimeObjectIsa(object, record);
}

ObjectHandle ClassDefinition::NewInstance() const {
  return ObjectHandle::Adopt(RuntimeNewObject(Resolve()));
}

}  // namespace vell
