// The effects half of CarController: speed lines, trails, the landing impact and the worn
// model's exhausts and turbos.
#include "race/CarController.h"

namespace race {

void CarController::UpdateSpeedLines() {}
void CarController::ResetEffects() {}
void CarController::PlayImpact() {}
void CarController::SetTurbo(bool) {}
void CarController::SetExhausts(bool) {}
void CarController::RestartExhausts() {
    SetExhausts(false);
    SetExhausts(true);
}

}  // namespace race
