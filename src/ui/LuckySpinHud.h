#pragma once
// The daily wheel's part of the HUD: the controller on the HUD's object, and
// on the home spin button a countdown board ("mm:ss" under the wheel icon)
// and a red notification dot; a press opens the wheel.
class UIManager;

void BuildLuckySpinHud(UIManager& ui);
