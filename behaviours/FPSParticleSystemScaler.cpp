/*
 * Copies the scale once at start; later changes leave oldScale alone.
 */
#include "behaviours/FPSParticleSystemScaler.h"

void FPSParticleSystemScaler::OnStarted() { oldScale = particlesScale; }
