/*
 * Masks a number by XOR with a freshly drawn random mask.
 */
#include "store/QSInt.h"

#include "platform/core/Random.h"

namespace Pellix::Store {

QSInt::QSInt(int32_t n) : sault(Engine::Random::Range(MIN_SAULT, MAX_SAULT)), value(n ^ sault) {}

} // namespace Pellix::Store
