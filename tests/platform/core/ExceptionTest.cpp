#include "platform/core/Exception.h"
#include <gtest/gtest.h>

TEST(Exception, CarriesMessageAsGiven) {
    try {
        throw zelta::Exception(QStringLiteral("Atenção! Informe o cliente."));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Atenção! Informe o cliente.");
    }
}

TEST(Exception, SilentAbortIsAnException) {
    EXPECT_THROW(zelta::abort(), zelta::Abort);
}
