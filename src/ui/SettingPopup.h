#pragma once
// The settings panel. For now an empty panel with its close button; the
// music and link controls come with the settings work.
#include "ui/BasePopup.h"

class SettingPopup : public BasePopup {};
