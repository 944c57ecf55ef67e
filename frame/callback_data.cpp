/*
 * Makes the callback data's shared heap copy of a macro record, once.
 */
#include "frame/callback_data.h"

GvMACallBackData::~GvMACallBackData() = default;

void GvMACallBackData::initDataClass(const MacroData& data) {
  if (!data_) data_ = std::make_shared<MacroData>(data);
}
