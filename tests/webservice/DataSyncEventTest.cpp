// The catalogue sync's notice: always the integer event type, carrying the step it reports,
// and readable back as its own class by a listener that receives a plain event.

#include <gtest/gtest.h>

#include <memory>

#include "webservice/DataSyncEvent.h"

namespace {

using Step = DataSyncEvent::DataTypeEnum;

class DataSyncEventSteps : public testing::TestWithParam<Step> {};

TEST_P(DataSyncEventSteps, CarriesTheIntegerTypeAndItsStep) {
  const EventObjectPtr event = std::make_shared<DataSyncEvent>(GetParam());
  EXPECT_TRUE(event->EventType.IsCode());
  EXPECT_EQ(event->EventType.Code(), 15);
  EXPECT_EQ(event->EventType, EventCode::DataSync);
  const auto sync = EventObject::As<DataSyncEvent>(event);
  ASSERT_NE(sync, nullptr);
  EXPECT_EQ(sync->SyncType, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Steps, DataSyncEventSteps,
                         testing::Values(Step::Companies, Step::PrintSizes));

}  // namespace
