/*
 * Keeps one StaminaClock::State between the stored player data and two labels. readAndCatchUp must
 * run first, since it also loads the maximum and the period that the later steps use; tick,
 * startGame and addPurchased then replace the state and pass it to store, which writes and shows
 * it.
 */
#include "game/screens/StaminaCounter.h"

#include <string>

#include "engine/ui/LabelBMFont.h"
#include "game/data/OrchardPopManager.h"
#include "game/data/SecurePrefs.h"

void StaminaCounter::readAndCatchUp() {
    OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    const int elapsed = data->getTimeInterval();
    m_clock.secondsToNext = data->getTimeRecover();
    m_clock.stamina = data->getEnergyLeft();
    m_maximum = data->getMaxStamina();
    m_period = data->getMaxTimeRecover();
    // Runs after the maximum and the period are read, as it needs both. The result is only in
    // memory until the next store.
    m_clock = StaminaClock::catchUp(m_clock, elapsed, m_maximum, m_period);
}

void StaminaCounter::catchUp(int seconds) { m_clock = StaminaClock::catchUp(m_clock, seconds, m_maximum, m_period); }

void StaminaCounter::setLabels(engine::LabelBMFont* stamina, engine::LabelBMFont* countdown) {
    m_staminaLabel = stamina;
    m_countdownLabel = countdown;
}

void StaminaCounter::tick() {
    m_clock = StaminaClock::tick(m_clock, m_maximum, m_period);
    store();
}

void StaminaCounter::startGame() {
    m_clock = StaminaClock::startGame(m_clock, m_maximum, m_period);
    store();
}

void StaminaCounter::addPurchased(int points) {
    m_clock = StaminaClock::addPoints(m_clock, points, OrchardPopManager::sharedDataSave()->getMaxStamina());
    store();
}

void StaminaCounter::store() {
    SecurePrefs::Batch batch;
    OrchardPopManager* data = OrchardPopManager::sharedDataSave();
    data->setEnergyLeft(m_clock.stamina);
    data->setTimeRecover(m_clock.secondsToNext);
    // The time goes with the values: without it, the next readAndCatchUp would credit the same
    // seconds again.
    data->setLastTime();
    show();
}

void StaminaCounter::show() {
    // Either label may be null, so the clock can run before setLabels.
    if (m_staminaLabel != nullptr) m_staminaLabel->setString(std::to_string(m_clock.stamina));
    if (m_countdownLabel != nullptr) m_countdownLabel->setString(StaminaClock::countdownText(m_clock, m_maximum));
}
