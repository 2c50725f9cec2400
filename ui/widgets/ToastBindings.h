#pragma once
// The toast as the scripts reach it: SingletonComponent<Toast>.Instance.Show in facade/Toast.cs
// lands here, on the native singleton.

#include <string>

#include "ui/widgets/Toast.h"

class ToastBindings {
 public:
  static void Show(std::u16string text, float startPosY, float endPosY) {
    SingletonComponent<Toast>::Instance()->Show(text, startPosY, endPosY);
  }
};
