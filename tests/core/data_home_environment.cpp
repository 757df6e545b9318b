// For test programs on GoogleTest's own main: the whole program runs with a data directory of its
// own (see temporary_data_home.h), made before the first test and removed after the last.
#include <gtest/gtest.h>

#include <memory>

#include "temporary_data_home.h"

namespace tarvex {
namespace {

class DataHomeEnvironment : public testing::Environment {
public:
    void SetUp() override { m_home = std::make_unique<TemporaryDataHome>(); }
    void TearDown() override { m_home.reset(); }

private:
    std::unique_ptr<TemporaryDataHome> m_home;
};

[[maybe_unused]] testing::Environment* const kDataHome =
    testing::AddGlobalTestEnvironment(new DataHomeEnvironment);

}  // namespace
}  // namespace tarvex
