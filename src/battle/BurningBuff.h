#pragma once
// The burning effect: a Buff of its own class so casters can tell it apart.
#include "battle/Buff.h"

class BurningBuff : public Buff {};
