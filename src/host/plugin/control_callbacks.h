// What plug-ins may ask of any control. Each does nothing, or answers false, 0 or Nil, for Nil and
// for a control without a pane where it needs one.
#pragma once

#include <cstdint>

#include "vell/types.h"

namespace vell {

// Top, left, bottom, right.
void GetControlBounds(RuntimeObject* object, int16_t* rect);
bool GetControlVisible(RuntimeObject* object);
void SetControlVisible(RuntimeObject* object, bool visible);
bool GetTabPanelVisible(RuntimeObject* object);
bool QUIMGetControlEnabled(RuntimeObject* object);
stringStorage* QUIMGetControlName(RuntimeObject* object);
RuntimeObject* QUIMGetControlGraphics(RuntimeObject* object);
RuntimeObject* getControlWindow(RuntimeObject* object);
RuntimeObject* QUIMGetControlParent(RuntimeObject* object);
void QUIMInvalidateControl(RuntimeObject* object);
void QUIMInvalidateControlRect(RuntimeObject* object, int32_t left, int32_t top, int32_t right,
                               int32_t bottom);
bool QUIMGetControlFocus(RuntimeObject* object);
void QUIMSetControlFocus(RuntimeObject* object, bool focus);
void* QUIMGetWindowHandle(RuntimeObject* object);
void* QUIMGetControlHandle(RuntimeObject* object);
void QUIMSetAccelerator(void* first, void* second);

}  // namespace vell
