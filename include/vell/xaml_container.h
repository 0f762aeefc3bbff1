// "DesktopXAMLContainer". This platform cannot host XAML: the control keeps its content, shows
// nothing, and answers Nil to everything else.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API void XAMLContainer_CreatePane(RuntimeObject* self);

VELL_API stringStorage* XAMLContainer_GetContent(RuntimeObject* self);
VELL_API void XAMLContainer_SetContent(RuntimeObject* self, stringStorage* content);

VELL_API void XAMLContainer_CanProcessMessages(RuntimeObject* self, bool canProcess);
VELL_API void XAMLContainer_DrawIntoAsync(RuntimeObject* self, RuntimeObject* graphics,
                                          RuntimeObject* callback);
VELL_API void* XAMLContainer_GetHandle(RuntimeObject* self);

VELL_API RuntimeObject* XAMLContainer_Invoke(RuntimeObject* self, stringStorage* method);
VELL_API void XAMLContainer_InvokeNoReturnValue(RuntimeObject* self, stringStorage* method);
VELL_API RuntimeObject* XAMLContainer_InvokeWithParams(RuntimeObject* self, stringStorage* method,
                                                       RuntimeArray* arguments);
VELL_API void XAMLContainer_InvokeWithParamsNoReturnValue(RuntimeObject* self,
                                                          stringStorage* method,
                                                          RuntimeArray* arguments);

VELL_API RuntimeObject* XAMLContainer_PropertyGetter(RuntimeObject* self, stringStorage* name);
VELL_API void XAMLContainer_PropertySetter(RuntimeObject* self, stringStorage* name,
                                           RuntimeObject* value);

VELL_END_DECLS
