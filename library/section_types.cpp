/*
 * Holds the table of the 24 built-in section types and converts between type numbers, labels and
 * section templates. Type n is the entry at index n - 1. typeOf gives null outside 1..24, and each
 * accessor then returns an empty result. Names come from dialString on every call, so labels
 * follow the working language, and sectionTypeFromLabel compares against labels built freshly each
 * time.
 */
#include "library/section_types.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "platform/hdcore/language_texts.h"

namespace {

// A value column: a text key and the digit written after it (0: none).
struct ValueName {
  int key;
  // For example {743, 1} gives the text of key 743 followed by "1"; the entries use only the
  // digits 1 and 2.
  int digit = 0;
};

struct SectionType {
  const wchar_t* bitmap;
  int nameKey;
  std::vector<ValueName> values;
};

// Built once, on the first call, as a function-local static.
const std::array<SectionType, kSectionTypeCount>& types() {
  // The order fixes the type numbers: the first entry is type 1 and the last is type 24.
  static const std::array<SectionType, kSectionTypeCount> table{{
      {L"ProfSectionI", 719, {{736}, {737}, {738}, {739}, {740}}},
      {L"ProfSectionCL", 720, {{736}, {737}, {738}, {739}}},
      {L"ProfSectionHL", 721, {{736}, {737}, {738}, {739}, {741}, {742}}},
      {L"ProfSectionCU", 722, {{736}, {743, 1}, {743, 2}, {744}}},
      {L"ProfSectionT", 723, {{736}, {737}, {738}, {739}, {741}}},
      {L"ProfSectionOI", 724, {{736}, {737}, {738}, {739}, {741}, {742}, {745}, {746}}},
      {L"ProfSectionOU", 725, {{736}, {737}, {738}, {739}, {741}, {742}, {745}, {746}}},
      {L"ProfSectionRect", 726, {{737}, {744}}},
      {L"ProfSectionRound", 727, {{747}}},
      {L"ProfSectionRectTube", 728, {{736}, {737}, {744}, {740}}},
      {L"ProfSectionRoundTube", 729, {{747}, {744}}},
      {L"ProfSectionC", 730, {{736}, {737}, {748}, {744}}},
      {L"ProfSectionZ", 731, {{736}, {749, 1}, {750, 1}, {750, 2}, {749, 2}, {744}}},
      {L"ProfSectionV", 732, {{751}, {744}, {752}}},
      {L"ProfSectionO", 733, {{736}, {737}, {744}, {753}}},
      {L"ProfSectionQ", 734, {{736}, {737}, {744}, {753}}},
      {L"ProfSectionCuttedI", 735, {{736}, {737}, {738}, {739}, {741}}},
      {L"ProfSectionSigma", 1677, {{736}, {737}, {744}, {1684, 1}, {1684, 2}, {1685}, {1686}}},
      {L"ProfSectionSigma+", 1678, {{736}, {737}, {744}, {1684, 1}, {1684, 2}, {1685}, {1686, 1}, {1686, 2}, {1687}}},
      {L"ProfSectionSigma Sleeve", 1679, {{736}, {737}, {744}, {1684, 1}, {1684, 2}, {1685}}},
      {L"ProfSectionC+", 1680, {{736}, {737}, {749, 1}, {744}, {749, 2}, {1687}}},
      {L"ProfSectionC Sleeve", 1681, {{736}, {749}, {737}, {744}}},
      {L"ProfSectionSingle Cleat", 1682, {{736}, {737}, {744}, {737, 2}, {1686}}},
      {L"ProfSectionDouble Cleat", 1683, {{736}, {737}, {744}, {737, 1}, {737, 2}, {1686}, {1687}}},
  }};
  return table;
}

const SectionType* typeOf(int type) {
  return type >= 1 && type <= kSectionTypeCount ? &types()[static_cast<size_t>(type - 1)] : nullptr;
}

}  // namespace

// Any text not ending in ".dwg", the empty text included, counts as a type template.
bool isTypeTemplate(const Hd_String& sectionTemplate) { return !sectionTemplate.endsWith(L".dwg", false); }

Hd_String sectionTypeName(int type) {
  const SectionType* t = typeOf(type);
  return t != nullptr ? dialString(t->nameKey) : Hd_String();
}

Hd_String sectionTypeLabel(int type) { return L"<" + sectionTypeName(type) + L">"; }

int sectionTypeFromLabel(const Hd_String& label) {
  // Each label is rebuilt per try, so a lookup costs up to 24 dialString pairs; the first exact
  // match wins.
  for (int n = 1; n <= kSectionTypeCount; ++n) {
    if (sectionTypeLabel(n) == label) return n;
  }
  return -1;
}

Hd_String templateToLabel(const Hd_String& sectionTemplate) {
  return isTypeTemplate(sectionTemplate) ? sectionTypeLabel(sectionTemplate.toInt()) : sectionTemplate;
}

Hd_String labelToTemplate(const Hd_String& comboText, const Hd_String& fallback) {
  if (!isTypeTemplate(comboText)) return comboText;
  const int type = sectionTypeFromLabel(comboText);
  // A label that matches no type (-1) gives the fallback, never "-1".
  return type > 0 ? Hd_String(type) : fallback;
}

Hd_StringArray sectionValueNames(int type) {
  Hd_StringArray names;
  const SectionType* t = typeOf(type);
  if (t == nullptr) return names;
  for (const ValueName& v : t->values) {
    Hd_String text = dialString(v.key);
    // Empty texts are skipped, so the list can be shorter than the type's entries.
    if (text.isEmpty()) continue;
    if (v.digit > 0) text += static_cast<wchar_t>(L'0' + v.digit);
    names.append(text);
  }
  return names;
}

Hd_String sectionTypeBitmap(int type) {
  const SectionType* t = typeOf(type);
  return t != nullptr ? Hd_String(t->bitmap) : Hd_String();
}
