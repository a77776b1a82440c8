/*
 * Kills the tweens on the object's transform when it is disabled.
 */
#include "monsters/Projectile.h"

#include "platform/Tween.h"

void Projectile::OnDisable() { mg::DOKill(transform()); }
