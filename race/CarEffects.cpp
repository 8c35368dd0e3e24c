// The effects half of CarController: speed lines, trails, the position label, the landing
// impact and the worn model's exhausts and turbos.
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldLabel.h"
#include "race/CarController.h"
#include "race/CarVisuals.h"
#include "race/PlayerDriver.h"

namespace race {

void CarController::UpdateSpeedLines() {
    if (playerCar && speedLines) speedLines->rateOverDistance = currentVelocity / 100.0f * (2.0f * boost);
}

void CarController::UpdateTrails(bool wasGrounded) {
    // Wheel marks only on the ground; a landing starts them afresh rather than drawing a line
    // through the air from where the car took off.
    for (const auto& trail : trailRenderers) {
        if (!trail) continue;
        if (grounded && !wasGrounded) trail->Clear();
        trail->emitting = grounded;
    }
}

void CarController::ResetEffects() {
    for (const auto& trail : trailRenderers)
        if (trail) trail->Clear();
    // A car made before its driver was added starts its speed lines at the next Reset.
    if (speedLines && Driver()) speedLines->Play();
}

void CarController::PlayImpact() {
    if (!impact) return;
    impact->Stop(true);
    impact->Play();
}

void CarController::SetTurbo(bool value) {
    if (carVisualsController) carVisualsController->SetTurbo(value);
}

void CarController::SetExhausts(bool value) {
    if (carVisualsController) carVisualsController->SetExhaust(value);
}

void CarController::RestartExhausts() {
    SetExhausts(false);
    SetExhausts(true);
}

void CarController::SetCarVisualsController(race::CarVisuals* visuals) {
    carVisualsController = visuals;
    if (visuals) visuals->SetTurbo(false);
}

void CarController::SetCarPosition(std::string_view position) {
    if (carPositionLabel) carPositionLabel->SetText(position);
}

void CarController::DisableAISeparator() {
    if (AISeparator) AISeparator->SetActive(false);
}

}  // namespace race
