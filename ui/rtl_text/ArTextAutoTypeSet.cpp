/*
 * Passes the component's text to one of two layout routines and keeps no result of its own.
 * Outside play the routine in Utils is called directly; in play a script method is invoked by
 * name, with the component wrapped for it.
 */
#include "ui/rtl_text/ArTextAutoTypeSet.h"

#include "framework/Utils.h"
#include "platform/base/Fail.h"
#include "platform/device/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/uikit/Text.h"
#include "script_host/ILManager.h"
#include "ui/rtl_text/TextBindings.h"

void ArTextAutoTypeSet::Start() {
  if (!useEditorModeTypeSet) TypeSet();
}

void ArTextAutoTypeSet::TypeSet() {
  auto component = GetComponent<uikit::Text>();
  FAIL_COND_MSG(!component,
                "ArTextAutoTypeSet: no text component on \"" + gameObject()->name() + "\"");
  if (!engine::Application::isPlaying()) {
    Utils::AutoTypeSetTextComponentFixedHeightOnlyAr(*component, component->text(),
                                                     transfromNumber);
    return;
  }
  auto host = ILManager::Instance();
  // Without a script domain the text stays as it is.
  if (!host || !host->mAppDomain) return;
  const script::ScriptDomain& domain = *host->mAppDomain;
  domain.Invoke(kScriptType, kScriptMethod,
                {TextBindings::Wrap(domain, *component), component->text(), transfromNumber});
}
