/*
 * Stands in for the calculation window: the constructor fills the z1, z2, n and m texts, each
 * fieldText call logs "read" with the field's number and returns its text, and each setResultText
 * call logs and keeps the text, so tests can check both values and call order.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"

// Supplies field texts and records, in order, every read and every result text.
class FakeWindow : public engine::CalculationWindow {
public:
    FakeWindow(std::string z1, std::string z2, std::string n = "", std::string m = "") {
        texts_[engine::Field::Text1] = std::move(z1);
        texts_[engine::Field::Text2] = std::move(z2);
        texts_[engine::Field::Text3] = std::move(n);
        texts_[engine::Field::Text5] = std::move(m);
    }
    std::string fieldText(engine::Field field) const override {
        log.push_back("read " + std::to_string(static_cast<int>(field)));
        // at throws std::out_of_range for a field the constructor did not fill.
        return texts_.at(field);
    }
    void setResultText(const std::string& text) override {
        log.push_back("set [" + text + "]");
        result = text;
    }

    std::string result = "untouched";
    // Mutable because fieldText is const yet must log.
    mutable std::vector<std::string> log;

private:
    std::map<engine::Field, std::string> texts_;
};
