// Services that only other desktop systems have: OLE containers and automation objects, the
// keychain, the registry and Apple events. Their classes exist so that applications that use them
// load and run, but nothing here reaches any such service.
//
// How these functions are declared, since most of their language members are never read here:
//  - The object comes first, as everywhere; a global function has none.
//  - A name that ends in Getter or Setter is a property accessor. A getter takes the property's
//    parameter word, a setter the parameter word and then the value. A property that is looked up
//    by name or by position takes that key in place of the parameter word.
//  - Any other function takes the arguments of its language method, in their order.
//  - A String is a classic string, an integer 64 bits, a Single a float and a Double a double; a
//    Variant, a folder item and every other object is an object.
// Unless a line says otherwise a function does nothing, and answers Nil, 0, false or 0.0.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// "OLEContainer" and "DesktopOLEContainer": a control that shows no object.

// The handler of "CreatePane". The pane has no widget, and is drawn blank into a Graphics.
VELL_API void OLEContainerCreatePane(RuntimeObject* self);
VELL_API void OLEContainerDestructor(RuntimeObject* self);

// These are stored and given back.
VELL_API stringStorage* OLEContainerProgramIDGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OLEContainerProgramIDSetter(RuntimeObject* self, uint32_t parameter,
                                          stringStorage* programID);
VELL_API stringStorage* OLEContainerLicenseKeyGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OLEContainerLicenseKeySetter(RuntimeObject* self, uint32_t parameter,
                                           stringStorage* licenseKey);
VELL_API bool OLEContainerDesignModeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OLEContainerDesignModeSetter(RuntimeObject* self, uint32_t parameter,
                                           bool designMode);

// Always false: no object can be made. With a ProgramID it first lets go of the pane's content.
VELL_API bool OLEContainerCreateObject(RuntimeObject* self, bool activate);
VELL_API void OLEContainerDestroyObject(RuntimeObject* self);
VELL_API RuntimeObject* OLEContainerContentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OLEContainerShow(RuntimeObject* self);
VELL_API void OLEContainerShowPropertyPages(RuntimeObject* self);
VELL_API int64_t OLEContainerSubscribe(RuntimeObject* self, stringStorage* eventName);
VELL_API void OLEContainerUnsubscribe(RuntimeObject* self, int64_t subscription);

// "OLEObject". Whatever would reach an OLE server raises OLEException, "OLE not supported on this
// platform." with error number 1.

VELL_API void OLEObjectConstructor(RuntimeObject* self, stringStorage* programID);
VELL_API void OLEObjectCopyConstructor(RuntimeObject* self, RuntimeObject* source);
VELL_API void OLEObjectIDispatchConstructor(RuntimeObject* self, void* dispatch);
VELL_API void OLEObjectProgramIDConstructor(RuntimeObject* self, stringStorage* programID);
VELL_API void OLEObjectNewInstanceConstructor(RuntimeObject* self, stringStorage* programID,
                                              bool newInstance);
VELL_API void OLEObjectDestructor(RuntimeObject* self);

// These raise OLEException.
VELL_API RuntimeObject* OLEObjectInvoke(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* OLEObjectInvokeWithParams(RuntimeObject* self, stringStorage* name,
                                                  RuntimeArray* parameters);
VELL_API void OLEObjectInvokeNoReturnValue(RuntimeObject* self, stringStorage* name);
VELL_API void OLEObjectInvokeWithParamsNoReturnValue(RuntimeObject* self, stringStorage* name,
                                                     RuntimeArray* parameters);
VELL_API RuntimeObject* OLEObjectPropertyGetter(RuntimeObject* self, stringStorage* name);
VELL_API void OLEObjectPropertySetter(RuntimeObject* self, stringStorage* name,
                                      RuntimeObject* value);
VELL_API void OLEObjectPropertySetterWithParameters(RuntimeObject* self, stringStorage* name,
                                                    RuntimeArray* parameters, RuntimeObject* value);
VELL_API void OLEObjectPropertySetterWithValue(RuntimeObject* self, stringStorage* name,
                                               RuntimeObject* value);
VELL_API RuntimeObject* OLEObjectOperatorLookup(RuntimeObject* self, stringStorage* name);
VELL_API void OLEObjectNoReturnOperatorLookup(RuntimeObject* self, stringStorage* name);
VELL_API void OLEObjectOperatorLookupSetterWithParameters(RuntimeObject* self, stringStorage* name,
                                                          RuntimeArray* parameters,
                                                          RuntimeObject* value);

// These raise OLEException and then answer a new empty array of objects.
VELL_API RuntimeArray* OLEObjectPropertyArrayGetter(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeArray* OLEObjectPropertyArrayWithParametersGetter(RuntimeObject* self,
                                                                  stringStorage* name,
                                                                  RuntimeArray* parameters);

VELL_API stringStorage* OLEObjectTypeName(RuntimeObject* self);
VELL_API void* OLEObjectGetHandle(RuntimeObject* self);
VELL_API int64_t DrovVariantToCOMVARIANT(RuntimeObject* value, void* comVariant);
VELL_API RuntimeObject* COMVARIANTToDrovVariant(const void* comVariant);

// The operators work on the value that the object holds, which none does here: the conversion
// gives the object itself, and the others go to the Variant operators (variant.h) with Nil.
VELL_API RuntimeObject* OLEObjectOperatorConvert(RuntimeObject* self);
VELL_API int32_t OLEObjectOperatorCompare(RuntimeObject* self, RuntimeObject* other);
// The held value on the left.
VELL_API RuntimeObject* OLEObjectOperatorAdd(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorSubtract(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorMultiply(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorDivide(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorIntegerDivide(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorModulo(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorAnd(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorOr(RuntimeObject* self, RuntimeObject* other);
// The held value on the right.
VELL_API RuntimeObject* OLEObjectOperatorAddRight(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorSubtractRight(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorMultiplyRight(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorDivideRight(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorIntegerDivideRight(RuntimeObject* self,
                                                            RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorModuloRight(RuntimeObject* self, RuntimeObject* other);
VELL_API RuntimeObject* OLEObjectOperatorNegate(RuntimeObject* self);
VELL_API RuntimeObject* OLEObjectOperatorNot(RuntimeObject* self);

// "OLEParameter": its properties are stored and given back. Setting Value forgets ValueArray's
// part, and setting ValueArray makes the parameter an array.
VELL_API bool OLEParameterPassByrefGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OLEParameterPassByrefSetter(RuntimeObject* self, uint32_t parameter, bool byRef);
VELL_API int64_t OLEParameterPositionGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OLEParameterPositionSetter(RuntimeObject* self, uint32_t parameter, int64_t position);
VELL_API int64_t OLEParameterTypeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OLEParameterTypeSetter(RuntimeObject* self, uint32_t parameter, int64_t type);
VELL_API RuntimeObject* OLEParameterValueGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OLEParameterValueSetter(RuntimeObject* self, uint32_t parameter,
                                      RuntimeObject* value);
VELL_API void OLEParameterValueArraySetter(RuntimeObject* self, uint32_t parameter,
                                           RuntimeArray* values);
VELL_API void OLEParameterDestructor(RuntimeObject* self);

// "KeyChain" and "KeyChainItem": there is no keychain, and nothing is ever reported.

VELL_API void KeyChainConstructor(RuntimeObject* self);
VELL_API void KeyChainDestructor(RuntimeObject* self);
VELL_API int64_t KeyChainHandleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void KeyChainUnlock(RuntimeObject* self, stringStorage* password);
VELL_API void KeyChainLock(RuntimeObject* self);
VELL_API stringStorage* KeyChainFindPassword(RuntimeObject* self, RuntimeObject* item);
VELL_API void KeyChainAddPassword(RuntimeObject* self, RuntimeObject* item,
                                  stringStorage* password);

VELL_API void KeyChainItemConstructor(RuntimeObject* self);
VELL_API void KeyChainItemDestructor(RuntimeObject* self);
VELL_API int64_t KeyChainItemHandleGetter(RuntimeObject* self, uint32_t parameter);
// The parameter word names the attribute (account, comment, description, label or service).
VELL_API stringStorage* KeyChainItemAttributeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void KeyChainItemAttributeSetter(RuntimeObject* self, uint32_t parameter,
                                          stringStorage* value);
VELL_API void KeyChainItemDelete(RuntimeObject* self);
VELL_API void KeyChainItemUpdatePassword(RuntimeObject* self, stringStorage* password);

// `system` is the object of getSystemObject, and is not used.
VELL_API RuntimeObject* systemGetDefaultKeyChain(RuntimeObject* system);
VELL_API void systemSetDefaultKeyChain(RuntimeObject* system, RuntimeObject* keyChain);
VELL_API int64_t systemGetKeyChainCount(RuntimeObject* system);

// "RegistryItem": there is no registry.

// Both raise RegistryAccessErrorException, without a message.
VELL_API void RegistryItemPathCtor(RuntimeObject* self, stringStorage* path, bool create);
VELL_API void RegistryItemCopyCtor(RuntimeObject* self, RuntimeObject* source);
VELL_API void RegistryItemDestructor(RuntimeObject* self);

// These three answer -1.
VELL_API int64_t RegistryItemKeyCountGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t RegistryItemFolderCountGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int64_t RegistryItemKeyTypeGetter(RuntimeObject* self, int64_t position);

VELL_API RuntimeObject* RegistryParentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* RegistryItemPathGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* RegistryItemNameGetter(RuntimeObject* self, int64_t position);
VELL_API RuntimeObject* RegistryItemAddFolder(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* RegistryItemChild(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* RegistryItemItem(RuntimeObject* self, int64_t position);
VELL_API void RegistryItemDelete(RuntimeObject* self, stringStorage* name);
VELL_API RuntimeObject* RegistryItemValueGetter(RuntimeObject* self, stringStorage* name);
VELL_API void RegistryItemValueSetter(RuntimeObject* self, stringStorage* name,
                                      RuntimeObject* value);
VELL_API RuntimeObject* RegistryItemNumValueGetter(RuntimeObject* self, int64_t position);
VELL_API void RegistryItemNumValueSetter(RuntimeObject* self, int64_t position,
                                         RuntimeObject* value);
VELL_API RuntimeObject* RegistryItemDefaultValueGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RegistryItemDefaultValueSetter(RuntimeObject* self, uint32_t parameter,
                                             RuntimeObject* value);

// Apple events: "AppleEvent", "AppleEventDescList", "AppleEventObjectSpecifier",
// "AppleEventRecord", "AppleEventTarget" and "AppleEventTemplate". Nothing is ever sent.

// Stored and given back.
VELL_API int64_t AppleEventTimeoutGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void AppleEventTimeoutSetter(RuntimeObject* self, uint32_t parameter, int64_t ticks);

VELL_API bool appleEventSend(RuntimeObject* self);
VELL_API void appleEventNewConstructor(RuntimeObject* self, stringStorage* eventClass,
                                       stringStorage* eventID, stringStorage* bundleID);
VELL_API void appleEventDestructor(RuntimeObject* self);
VELL_API void appleEventDescListConstructor(RuntimeObject* self);
VELL_API void appleEventRecordConstructor(RuntimeObject* self);
VELL_API void appleEventItemDestructor(RuntimeObject* self);
VELL_API void appleEventLoadFromTemplate(RuntimeObject* self, RuntimeObject* eventTemplate);
VELL_API void* appleEventPtrGetter(RuntimeObject* self, uint32_t parameter);

// The parameters of an event, by their keyword.
VELL_API bool appleEventGetBooleanParam(RuntimeObject* self, stringStorage* keyword);
VELL_API void appleEventSetBooleanParam(RuntimeObject* self, stringStorage* keyword, bool value);
VELL_API int64_t appleEventGetIntParam(RuntimeObject* self, stringStorage* keyword);
VELL_API void appleEventSetIntParam(RuntimeObject* self, stringStorage* keyword, int64_t value);
VELL_API float appleEventGetSingleParam(RuntimeObject* self, stringStorage* keyword);
VELL_API void appleEventSetSingleParam(RuntimeObject* self, stringStorage* keyword, float value);
VELL_API double appleEventGetDoubleParam(RuntimeObject* self, stringStorage* keyword);
VELL_API void appleEventSetDoubleParam(RuntimeObject* self, stringStorage* keyword, double value);
VELL_API stringStorage* appleEventGetStringParam(RuntimeObject* self, stringStorage* keyword);
VELL_API void appleEventSetStringParam(RuntimeObject* self, stringStorage* keyword,
                                       stringStorage* value);
VELL_API stringStorage* appleEventGetMacTypeParam(RuntimeObject* self, stringStorage* keyword);
VELL_API void appleEventSetMacTypeParam(RuntimeObject* self, stringStorage* keyword,
                                        stringStorage* type);
VELL_API stringStorage* appleEventGetEnumeratedParam(RuntimeObject* self, stringStorage* keyword);
VELL_API void appleEventSetEnumeratedParam(RuntimeObject* self, stringStorage* keyword,
                                           stringStorage* value);
VELL_API RuntimeObject* appleEventGetFolderItemParam(RuntimeObject* self, stringStorage* keyword);
VELL_API void appleEventSetFolderItemParam(RuntimeObject* self, stringStorage* keyword,
                                           RuntimeObject* item);
VELL_API RuntimeObject* appleEventGetDescParam(RuntimeObject* self, stringStorage* keyword);
VELL_API void appleEventSetDescParam(RuntimeObject* self, stringStorage* keyword,
                                     RuntimeObject* descriptor);
VELL_API RuntimeObject* appleEventGetDescListParam(RuntimeObject* self, stringStorage* keyword);
VELL_API RuntimeObject* appleEventGetRecordParam(RuntimeObject* self, stringStorage* keyword);
VELL_API void appleEventSetNullParam(RuntimeObject* self, stringStorage* keyword);

// The reply.
VELL_API bool appleEventReplyBooleanGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void appleEventReplyBooleanSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API int64_t appleEventReplyIntegerGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void appleEventReplyIntegerSetter(RuntimeObject* self, uint32_t parameter, int64_t value);
VELL_API float appleEventReplySingleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void appleEventReplySingleSetter(RuntimeObject* self, uint32_t parameter, float value);
VELL_API double appleEventReplyDoubleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void appleEventReplyDoubleSetter(RuntimeObject* self, uint32_t parameter, double value);
VELL_API stringStorage* appleEventReplyStringGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void appleEventReplyStringSetter(RuntimeObject* self, uint32_t parameter,
                                          stringStorage* value);
VELL_API stringStorage* appleEventReply4CharCodeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void appleEventReply4CharCodeSetter(RuntimeObject* self, uint32_t parameter,
                                             stringStorage* code);
VELL_API RuntimeObject* appleEventReplyFolderItemGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void appleEventReplyFolderItemSetter(RuntimeObject* self, uint32_t parameter,
                                              RuntimeObject* item);
VELL_API RuntimeObject* appleEventReplyObjSpecGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void appleEventReplyObjSpecSetter(RuntimeObject* self, uint32_t parameter,
                                           RuntimeObject* specifier);
VELL_API RuntimeObject* appleEventReplyDescListGetter(RuntimeObject* self, uint32_t parameter);
VELL_API RuntimeObject* appleEventReplyRecordGetter(RuntimeObject* self, uint32_t parameter);

// Lists of descriptors, whose items count from 1.
VELL_API int64_t appleEventDescListCount(RuntimeObject* self);
VELL_API bool appleEventDescListGetBooleanItem(RuntimeObject* self, int64_t position);
VELL_API int64_t appleEventDescListGetIntItem(RuntimeObject* self, int64_t position);
VELL_API stringStorage* appleEventDescListGetStrItem(RuntimeObject* self, int64_t position);
VELL_API RuntimeObject* appleEventDescListGetFolderItemItem(RuntimeObject* self, int64_t position);
VELL_API RuntimeObject* appleEventDescListGetRecordItem(RuntimeObject* self, int64_t position);
VELL_API RuntimeObject* appleEventDescListGetDescListItem(RuntimeObject* self, int64_t position);
VELL_API RuntimeObject* appleEventDescListGetObjSpecItem(RuntimeObject* self, int64_t position);
VELL_API void appleEventDescListAppendBoolean(RuntimeObject* self, bool value);
VELL_API void appleEventDescListAppendInteger(RuntimeObject* self, int64_t value);
VELL_API void appleEventDescListAppendString(RuntimeObject* self, stringStorage* value);
VELL_API void appleEventDescListAppendFolderItem(RuntimeObject* self, RuntimeObject* item);
VELL_API void appleEventDescListAppendRecord(RuntimeObject* self, RuntimeObject* record);

// Templates.
VELL_API void aeTemplateSetIntParam(RuntimeObject* self, stringStorage* keyword, int64_t value);
VELL_API void aeTemplateSetStringParam(RuntimeObject* self, stringStorage* keyword,
                                       stringStorage* value);
VELL_API void aeTemplateSetFolderItemParam(RuntimeObject* self, stringStorage* keyword,
                                           RuntimeObject* item);
VELL_API void appleEventTemplateDestructor(RuntimeObject* self);

// Targets.
VELL_API bool aeTargetRemoteGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* aeTargetNameGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* aeTargetZoneGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* aeTargetComputerGetter(RuntimeObject* self, uint32_t parameter);
VELL_API stringStorage* aeTargetPortTypeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API RuntimeObject* aeTargetNewAppleEvent(RuntimeObject* self, stringStorage* eventClass,
                                              stringStorage* eventID);

// The global functions that make object specifiers; global.h has those of events and targets.
VELL_API RuntimeObject* getNamedObjectDescriptor(stringStorage* desiredClass,
                                                 RuntimeObject* container, stringStorage* name);
VELL_API RuntimeObject* getUniqueIDObjectDescriptor(stringStorage* desiredClass,
                                                    RuntimeObject* container, int64_t id);
VELL_API RuntimeObject* getIndexedObjectDescriptor(stringStorage* desiredClass,
                                                   RuntimeObject* container, int64_t position);
VELL_API RuntimeObject* getPropertyObjectDescriptor(RuntimeObject* container,
                                                    stringStorage* property);
VELL_API RuntimeObject* getOrdinalObjectDescriptor(stringStorage* desiredClass,
                                                   RuntimeObject* container,
                                                   stringStorage* ordinal);
VELL_API RuntimeObject* getStringComparisonObjectDescriptor(stringStorage* comparison,
                                                            RuntimeObject* specifier,
                                                            stringStorage* value);
VELL_API RuntimeObject* getTestObjectDescriptor(RuntimeObject* container, RuntimeObject* test);
VELL_API RuntimeObject* getRangeObjectDescriptor(stringStorage* rangeClass, RuntimeObject* first,
                                                 RuntimeObject* last);

VELL_END_DECLS
