/*
 * Passes the end of an attack straight to the base class.
 */
#include "monsters/GuardianK.h"

void GuardianK::EndAutoAttack() { MonsterBase::EndAutoAttack(); }
