#include <gtest/gtest.h>

#include "integrations/trips/ViagemTrafegus.h"

namespace {

TEST(ViagemTrafegus, Placeholder) { EXPECT_EQ(integrations::viagens::SoDigitos("78.000-100"), "78000100"); }

}  // namespace
