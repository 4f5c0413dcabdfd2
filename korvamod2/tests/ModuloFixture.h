#pragma once
// A module started in the test process on a fresh database that plays the host's
// connection ("Hospedeiro"), with the robot answering for the desktop.
#include <gtest/gtest.h>

#include "korvamod2/Korvamod2.h"
#include "platform/ui/Application.h"
#include "shell/U_DataModule_Library.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

class ModuloTeste : public ::testing::Test {
protected:
    void SetUp() override {
        modulo::ReiniciaParaTestes();
        host.Database().SetDatabaseName("Hospedeiro");
        modulo::InicializaModulo();
    }
    void TearDown() override {
        modulo::ReiniciaParaTestes();
        ui::Application->OnException = nullptr;
    }
    db::Connection Conexao() { return host.Database().HandOver(); }
    void Sincroniza() {
        const db::Connection c = Conexao();
        modulo::DBSync(nullptr, &c, nullptr);
    }
    db::Database& Database1() { return *DataModule_Library->Database1; }

    testing_db::TestDatabase host;
    uitest::Robot robot;
};
