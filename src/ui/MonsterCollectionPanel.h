#pragma once
// The collection of every monster form obtained. For now an empty panel with
// its close button; the cards come with the collection work.
#include "ui/BasePopup.h"

class MonsterCollectionPanel : public BasePopup {};
