#include "game/play/CreatWordsLevel.h"

#include "engine/text/Utf.h"

void CreatWordsLevel::WriteState(nlohmann::ordered_json& out) const {
  out["count"] = count;
  out["tureWord"] = tureWord;
  out["win"] = win;
  out["dataWords"] = dataWords.size();
  auto bank = nlohmann::ordered_json::array();
  for (const auto& a : listAdditionaWords)
    if (a && a->additionalWords) bank.push_back(engine::ToUtf8(a->additionalWords->word));
  out["listAdditionaWords"] = std::move(bank);
}
