// The trip-monitoring window against a loopback Trafegus: the checks before a command, the
// whole "Envia" of a load list (lookups, registrations, the trip document, confirmation),
// the answers it cannot read, the integration log and the bearer token of the providers
// that use one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "integrations/ConsultaCadastro.h"
#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/trips/tests/LinhasMonitoramento.h"
#include "integrations/trips/ViagemTrafegus.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_trips/FakeTrips.h"
#include "testing/ui/Robot.h"

namespace {

using integrations::viagens::TContextoMonitoramento;

using monitoramento_teste::Texto;

// The time the tests run at. The trip's expected start of 10:10 and end at 10:00 the next day, the
// log's time stamps and the token's age are counted from it, so moving it means working out those
// values again.
core::TDateTime Agora() { return core::EncodeDateTime(2024, 3, 13, 10, 0, 0, 0); }

// Each test gets its own database, provider and window. `Janela` opens the window for load list 40
// of company 1, a click is made by calling its handler, and results are read from three places:
// the provider's calls, the database, and `linhas`, the lines the window logged.
class Monitoramento : public ::testing::Test {
protected:
    Monitoramento() : relogio(Agora()) {
        // `o` refers into the provider's configuration, so it may be used only while that provider
        // lives, which is the case in this constructor. `NovoProvedor` replaces the provider
        // later.
        const auto& o = f->Configuracao();
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"LAYOUT_INTEGRACAO", "T"},
                                          {"ID_API_CARGA_TRAFEGUS", 5},
                                          {"CODIGO_PGR_PADRAO", 77}});
        t.Insert("KORVA_MAT.INTEGRACAO_API",
                 {{"ID_INTEGRACAO_API", 5}, {"NOME", "Trafegus"}, {"URL", f->Endereco()}, {"USUARIO", o.usuario},
                  {"SENHA", o.senha}});
        // Each resource name the provider knows gets a row whose path is in STORED_PROCEDURE. The
        // pointers all start at 01/03/2024 08:00:00, so a resource that was logged can be
        // recognised by its pointer having moved.
        int id = 0;
        for (const auto& [nome, caminho] : fake_trips::Recursos())
            t.Insert("KORVA_MAT.INTEGRACAO_RECURSO", {{"ID_INTEGRACAO_RECURSO", ++id},
                                                      {"ID_INTEGRACAO_API", 5},
                                                      {"NOME_RECURSO", nome},
                                                      {"STORED_PROCEDURE", caminho},
                                                      {"PONTEIRO_INTEGRACAO", "01/03/2024 08:00:00"}});
        // The CGC equals that of customer 900, the record holding the company's coordinates. The
        // origin of the trip takes its latitude and longitude from that customer.
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"NOME_FANTASIA", "FRIGORIFICO MODELO"},
                                       {"ENDERECO", "RODOVIA BR 364"},
                                       {"NUMERO", "KM 10"},
                                       {"BAIRRO", "DISTRITO INDUSTRIAL"},
                                       {"CEP", "78000-100"},
                                       {"CIDADE", "CUIABA"},
                                       {"UF", "MT"},
                                       {"CGC", "11222333000144"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 900}, {"CGC", "11222333000144"}, {"LATITUDE", "-15.601410"},
                                       {"LONGITUDE", "-56.097891"}});
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 3},
                                              {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO LTDA"},
                                              {"CGC", "44555666000177"}});
        // The plate is stored with a blank, but the provider must be asked for and sent "ABC1D23".
        // TIPO_RODADO "03" is translated to vehicle type "2".
        t.Insert("KORVA_FRO.EQUIPAMENTO",
                 {{"CODIGO_EQUIPAMENTO", 20}, {"PLACA", "ABC 1D23"}, {"TIPO_RODADO", "03"}, {"DESCRICAO", "VOLVO FH"}});
        // Entity 50 is the driver and 51 the assistant. Their CPF numbers are kept here and not on
        // the employee rows, and the provider's codes are later looked for on the employees
        // through these entity keys.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"CPF_CNPJ", "12345678901"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 51}, {"CPF_CNPJ", "98765432100"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 30}, {"NOME", "JOAO DA SILVA"}, {"ID_ENTIDADE", 50}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 31}, {"NOME", "PEDRO SOUZA"}, {"ID_ENTIDADE", 51}});
        // State "0" is a trip not yet sent, the state in which "Envia" goes through. The polyline
        // is passed on unchanged as "coordenadas".
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 40},
                                        {"CODIGO_EMPRESA", 1},
                                        {"SITUACAO", "A"},
                                        {"SEQUENCIAL_TRANSPORTADORA", 3},
                                        {"CODIGO_VEICULO", 20},
                                        {"CODIGO_MOTORISTA", 30},
                                        {"CODIGO_ENTREGADOR", 31},
                                        {"STATUS_MONITORAMENTO", "0"},
                                        {"POLYLINE_ROTEIRIZADOR", "poly-40"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7},
                                       {"NOME_FANTASIA", "AÇOUGUE SÃO JOÃO"},
                                       {"ENDERECO", "AV. DAS NAÇÕES"},
                                       {"NUMERO", "120"},
                                       {"BAIRRO", "CENTRO"},
                                       {"CEP", "79002-000"},
                                       {"CIDADE", "CAMPO GRANDE"},
                                       {"UF", "MS"},
                                       {"LATITUDE", "-20.4697"},
                                       {"LONGITUDE", "-54.6201"}});
        // This customer has no address of its own. Everything but the name and the state in its
        // place of the trip document must therefore come from delivery place 60.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"NOME_FANTASIA", "CASA DE CARNES PANTANAL"}, {"UF", "MT"}});
        // The state is "ex" in small letters, so the order to a customer abroad must be left out
        // whatever the case it is written in. The order still appears in the load list's row set.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 9}, {"NOME_FANTASIA", "IMPORTADORA URUGUAYA"}, {"UF", "ex"}});
        // The street has 48 characters, too long to go with ",1234" after it, and the coordinates
        // have ten decimals, of which the document keeps six: -15.590123. The town is "Cuiaba"
        // here and "CUIABA" in the towns' table, so finding code 5103403 needs a comparison that
        // ignores case.
        t.Insert("KORVA_FIN.LOCAL_ENTREGA", {{"SEQUENCIAL_LOCAL_ENTREGA", 60},
                                             {"CODIGO_CLIENTE", 8},
                                             {"ENDERECO", "RUA PROFESSOR JOAQUIM MURTINHO DE OLIVEIRA CAMPO"},
                                             {"NUMERO", "1234"},
                                             {"BAIRRO", "BOA ESPERANCA"},
                                             {"CEP", "78005-000"},
                                             {"CIDADE", "Cuiaba"},
                                             {"UF", "MT"},
                                             {"LATITUDE", "-15.5901234567"},
                                             {"LONGITUDE", "-56.0876543210"}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "CAMPO GRANDE"}, {"UF", "MS"},
                                      {"CODIGO_MUNICIPIO_IBGE", 5002704}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 2}, {"NOME", "CUIABA"}, {"UF", "MT"},
                                      {"CODIGO_MUNICIPIO_IBGE", 5103403}});
        // Another city of the same state, and one of the same name in another state.
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 3}, {"NOME", "RONDONOPOLIS"}, {"UF", "MT"},
                                      {"CODIGO_MUNICIPIO_IBGE", 5107602}});
        // CAMPO GRANDE exists in MS and in RN. Looking up the town by name alone could give
        // 2401305, where the document must carry 5002704.
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 4}, {"NOME", "CAMPO GRANDE"}, {"UF", "RN"},
                                      {"CODIGO_MUNICIPIO_IBGE", 2401305}});
        // Loaded first: the place of customer 8; then customer 7; the one abroad is not monitored.
        for (auto [pedido, cliente, ordem, local] : {std::tuple{101, 7, 2, 0}, {102, 8, 1, 60}, {103, 9, 3, 0}})
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", pedido},
                                          {"CODIGO_EMPRESA", 1},
                                          {"CODIGO_CLIENTE", cliente},
                                          {"SEQUENCIAL_ROMANEIO", 40},
                                          {"ORDEM_CARREGAMENTO", ordem},
                                          {"SEQUENCIAL_LOCAL_ENTREGA", local ? db::Value(local) : db::Value()}});
        // 1000.25 to MS (interstate) and 234.25 within MT: a cargo of 1234.50.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"SEQUENCIAL_ROMANEIO", 40}, {"ID_NOTA_FISCAL", 501},
                                          {"SEQUENCIAL_PEDIDO", 101}, {"VALOR_TOTAL", 1000.25}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 2}, {"SEQUENCIAL_ROMANEIO", 40}, {"ID_NOTA_FISCAL", 502},
                                          {"SEQUENCIAL_PEDIDO", 102}, {"VALOR_TOTAL", 234.25}, {"CODIGO_EMPRESA", 1}});
        // UF_DEST of the fiscal note decides the kind of trip. One note to a state other than the
        // company's MT is enough for "viag_ttra_codigo" 2, and with every note inside MT it
        // becomes 1.
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", 501}, {"UF_DEST", "MS"}, {"NUMERO_DOCUMENTO", 9001}, {"VALOR_TOTAL", 1000.25}});
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", 502}, {"UF_DEST", "MT"}, {"NUMERO_DOCUMENTO", 9002}, {"VALOR_TOTAL", 234.25}});
        t.Insert("KORVA_FIS.CTE",
                 {{"ID_CTE", 700}, {"SITUACAO", "A"}, {"NUMERO_DOCUMENTO", 3001}, {"VALOR_PRESTACAO_SERVICO_TOTAL", 150.5}});
        // This CT-e is cancelled and shares note 2 with the authorised 703. The trip document must
        // show number 3005 for that note and no 3002.
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 701}, {"SITUACAO", "C"}, {"NUMERO_DOCUMENTO", 3002}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 700}, {"SEQUENCIAL_NOTA_SAIDA", 1}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 701}, {"SEQUENCIAL_NOTA_SAIDA", 2}});
        // Customer 8's note has an authorised CT-e too, numbered after customer 7's: the
        // destination takes it because its order is loaded first.
        t.Insert("KORVA_FIS.CTE",
                 {{"ID_CTE", 703}, {"SITUACAO", "A"}, {"NUMERO_DOCUMENTO", 3005}, {"VALOR_PRESTACAO_SERVICO_TOTAL", 99.9}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 703}, {"SEQUENCIAL_NOTA_SAIDA", 2}});
        // The neighbours use keys of their own, such as load list 41 and resources from 101, so
        // they can be added last without colliding with the rows above.
        Vizinhos();
    }

    // What the window must not take: another company with its own API (same resource
    // names, another address and login) and its load list 41, loaded earlier, with its own
    // truck, order, note and CT-e to customer 7.
    void Vizinhos() {
        // The other company's settings use the same layout, but API 3 and PGR code 88. An 88 in
        // the trip document would show that the settings were read without the company.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"LAYOUT_INTEGRACAO", "T"},
                                          {"ID_API_CARGA_TRAFEGUS", 3}, {"CODIGO_PGR_PADRAO", 88}});
        // Its API comes first in the table, so a statement that lost its key takes it.
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 3}, {"NOME", "Trafegus 2"},
                                              {"URL", "https://127.0.0.1:9/ws/"}, {"USUARIO", "outro"},
                                              {"SENHA", "outra-senha"}});
        int id = 100;
        for (const auto& [nome, caminho] : fake_trips::Recursos())
            t.Insert("KORVA_MAT.INTEGRACAO_RECURSO", {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 3},
                                                      {"NOME_RECURSO", nome}, {"STORED_PROCEDURE", caminho},
                                                      {"PONTEIRO_INTEGRACAO", "01/03/2024 08:00:00"}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"NOME_FANTASIA", "FILIAL SUL"}, {"UF", "SP"},
                                       {"CGC", "11222333000225"}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 901}, {"CGC", "11222333000225"}, {"LATITUDE", "-9.5"},
                                       {"LONGITUDE", "-60.1"}});
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 21}, {"PLACA", "XYZ9K88"}, {"TIPO_RODADO", "01"},
                                           {"DESCRICAO", "SCANIA R450"}});
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 4}, {"RAZAO_SOCIAL", "SUL CARGAS"},
                                              {"CGC", "99888777000166"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 52}, {"CPF_CNPJ", "55566677788"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 32}, {"NOME", "CARLOS LIMA"}, {"ID_ENTIDADE", 52}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 41}, {"CODIGO_EMPRESA", 2}, {"SITUACAO", "A"},
                                        {"SEQUENCIAL_TRANSPORTADORA", 4}, {"CODIGO_VEICULO", 21},
                                        {"CODIGO_MOTORISTA", 32}, {"STATUS_MONITORAMENTO", "1"},
                                        {"ID_VIAGEM_TRAFEGUS", 999}, {"POLYLINE_ROTEIRIZADOR", "poly-41"}});
        // The order goes to customer 7 as well, and its loading order 0 comes before the 1, 2 and
        // 3 of load list 40. If the orders were not restricted to their load list, this one would
        // lead the trip.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 201}, {"CODIGO_EMPRESA", 2}, {"CODIGO_CLIENTE", 7},
                                      {"SEQUENCIAL_ROMANEIO", 41}, {"ORDEM_CARREGAMENTO", 0}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 3}, {"SEQUENCIAL_ROMANEIO", 41}, {"ID_NOTA_FISCAL", 503},
                                          {"SEQUENCIAL_PEDIDO", 201}, {"VALOR_TOTAL", 5000}, {"CODIGO_EMPRESA", 2}});
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", 503}, {"UF_DEST", "SP"}, {"NUMERO_DOCUMENTO", 9003}, {"VALOR_TOTAL", 5000}});
        // Number 3000 is the lowest of the CT-es, and its note is also for an order of customer 7.
        // A choice by customer or by lowest number would take it in place of 3001.
        t.Insert("KORVA_FIS.CTE",
                 {{"ID_CTE", 702}, {"SITUACAO", "A"}, {"NUMERO_DOCUMENTO", 3000}, {"VALOR_PRESTACAO_SERVICO_TOTAL", 80}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 702}, {"SEQUENCIAL_NOTA_SAIDA", 3}});
    }
    // The window goes before the members are destroyed: its log callback writes to `linhas`, and
    // its queries run on the test database. Deleting a null pointer does nothing, so a test that
    // opened no window is fine.
    ~Monitoramento() override { delete janela; }

    // A provider of its own (nothing registered, nothing scripted) for the next case.
    void NovoProvedor() {
        // The old provider is destroyed by this assignment, along with the calls it recorded. The
        // API row gets the new address, but an open window still holds the old certificate file,
        // so `Janela` must be called afterwards.
        f = std::make_unique<fake_trips::FakeTrips>();
        t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = '" + f->Endereco() + "' WHERE ID_INTEGRACAO_API = 5");
    }
    std::vector<std::string> Caminhos() const {
        // One text per call, "METHOD path", in the order of arrival. A comparison with a whole
        // list therefore also proves the order and the absence of further calls.
        std::vector<std::string> r;
        for (const auto& c : f->Chamadas()) r.push_back(c.metodo + " " + c.caminho);
        return r;
    }

    TF_IntegracaoMonitoramentoViagens& Janela(long tempoLimite = 0) {
        // The previous window is deleted and its lines are dropped, so `linhas` holds what the
        // newest window said. Any reference from an earlier call is dead from here on; take what
        // is needed from it before calling again.
        delete janela;
        linhas.clear();
        TContextoMonitoramento c;
        c.codigoEmpresa = 1;
        c.sequencialRomaneio = 40;
        c.opcoes.arquivoAutoridades = f->ArquivoCertificado();
        // Zero keeps the default time limit. The failure cases pass 1 so that an answer delayed by
        // 3 seconds comes too late.
        if (tempoLimite) c.opcoes.tempoLimiteSegundos = tempoLimite;
        c.aplicacaoTrafegus = f->Configuracao().aplicacao;
        // The offset is fixed at -180 minutes, which gives the "-03:00" of the expected dates
        // wherever the tests run.
        c.fusoMinutos = [] { return -180; };
        c.log = [this](const std::string& texto, ui::TColor cor) { linhas.push_back({texto, cor}); };
        janela = new TF_IntegracaoMonitoramentoViagens(ui::Application, std::move(c));
        // The handler is called directly, as the clicks are. The tests read vIdApi and the open
        // queries right after it.
        janela->FormShow();
        return *janela;
    }
    std::string Romaneio(const char* coluna) {
        // The text is put into the SELECT as it is, so callers may pass an expression. With ||
        // several columns come back in one text, as "2:1005" for state and trip id.
        return Texto(t.Scalar(std::string("SELECT ") + coluna + " FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 40"));
    }
    void AbreRomaneio(db::Query* q) {
        // The query was already opened by the window, so it is closed before its parameters are
        // set and then runs again with the new ones.
        q->Close();
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
        q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(40);
        q->Open();
    }
    std::vector<std::string> Vermelhas() const { return monitoramento_teste::Vermelhas(linhas); }
    bool Disse(const std::string& texto, ui::TColor cor) const { return monitoramento_teste::Disse(linhas, texto, cor); }
    // "IDENTIFICADOR|SITUACAO" of each log row, oldest first.
    std::vector<std::string> Log() { return monitoramento_teste::LinhasDoLog(t, "IDENTIFICADOR || '|' || SITUACAO"); }
    // Every text of every log row, for the credentials check.
    std::vector<std::string> TextosDoLog() {
        std::vector<std::string> r;
        const db::Value n = t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_LOG");
        // A count may arrive from the database as an integer or as a float, and both are accepted.
        const int total = n.IsInteger() ? int(n.Integer()) : int(n.Float());
        // The rows are numbered from 1 in the order they were written and read one text at a time.
        // This keeps each text whole and apart, which a joined list would not.
        for (int i = 1; i <= total; ++i)
            for (const char* c : {"IDENTIFICADOR", "CHAVE", "JSON_ENVIO", "JSON_RETORNO", "MENSAGEM_RETORNO"})
                r.push_back(Texto(t.Scalar(std::string("SELECT ") + c +
                                           " FROM (SELECT L.*, ROW_NUMBER() OVER (ORDER BY ID_INTEGRACAO_LOG) N FROM "
                                           "KORVA_MAT.INTEGRACAO_LOG L) WHERE N = " + std::to_string(i))));
        return r;
    }

    // Declared first, so the clock is set before the provider, the database and the window exist
    // and is released after them.
    core::ScopedClock relogio;
    // Held by pointer so that `NovoProvedor` can exchange it in the middle of a test.
    std::unique_ptr<fake_trips::FakeTrips> f = std::make_unique<fake_trips::FakeTrips>();
    testing_db::TestDatabase t;
    // Answers the window's dialogs. The expected message and its answer must be given before the
    // click that opens the dialog, because the dialog runs inside the click.
    uitest::Robot robot;
    TF_IntegracaoMonitoramentoViagens* janela = nullptr;
    std::vector<std::pair<std::string, ui::TColor>> linhas;
};

// The trip document as Trafegus takes it, worked out from the rows above: the places in
// loading order (the abroad one left out), the long street cut to 44 characters before its
// number, the cedilla and tildes undone, each customer's authorised CT-e with its NF-e, the
// destination the first place loaded with its street whole and the CT-e loaded first.
const char* const kViagem =
    R"({"viagem":[{"viag_codigo_externo":"40","viag_ttra_codigo":"2","viag_pgpg_codigo":"77",)"
    R"("documento_transportador":"44555666000177","viag_valor_carga":"1234.5","veiculos":[{"placa":"ABC1D23"}],)"
    R"("motoristas":[{"cpf_moto":"12345678901"}],"viag_previsao_inicio":"2024-03-13T10:10:00.000-03:00",)"
    R"("viag_previsao_fim":"2024-03-14T10:00:00.000-03:00","coordenadas":"poly-40",)"
    R"("origem":{"vloc_descricao":"FRIGORIFICO MODELO","logradouro":"RODOVIA BR 364","complemento":"",)"
    R"("cep":"78000-100","numero":"KM 10","bairro":"DISTRITO INDUSTRIAL","cida_descricao_ibge":"CUIABA",)"
    R"("sigla_estado":"MT","pais":"","refe_latitude":"-15.601410","refe_longitude":"-56.097891"},)"
    R"("locais":[{"vloc_descricao":"CASA DE CARNES PANTANAL","logradouro":"RUA PROFESSOR JOAQUIM MURTINHO DE OLIVEIRA C,1234",)"
    R"("complemento":"","cep":"78005000","numero":"1234","bairro":"BOA ESPERANCA","cida_descricao_ibge":"5103403",)"
    R"("sigla_estado":"MT","pais":"","refe_latitude":"-15.590123","refe_longitude":"-56.087654",)"
    R"("conhecimentos":[{"vlco_numero":"3005","vlco_valor":"99,9","notas_fiscais":[{"vnfi_numero":"9002",)"
    R"("vnfi_pedido":"102","vnfi_valor":"234,25"}]}]},)"
    R"({"vloc_descricao":"ACOUGUE SAO JOAO","logradouro":"AV. DAS NACOES,120","complemento":"","cep":"79002000",)"
    R"("numero":"120","bairro":"CENTRO","cida_descricao_ibge":"5002704","sigla_estado":"MS","pais":"",)"
    R"("refe_latitude":"-20.4697","refe_longitude":"-54.6201","conhecimentos":[{"vlco_numero":"3001",)"
    R"("vlco_valor":"150,5","notas_fiscais":[{"vnfi_numero":"9001","vnfi_pedido":"101","vnfi_valor":"1000,25"}]}]}],)"
    R"("destino":{"vloc_descricao":"CASA DE CARNES PANTANAL","logradouro":"RUA PROFESSOR JOAQUIM MURTINHO DE OLIVEIRA CAMPO",)"
    R"("complemento":"","cep":"78005000","numero":"1234","bairro":"BOA ESPERANCA","cida_descricao_ibge":"5103403",)"
    R"("sigla_estado":"MT","pais":"","refe_latitude":"-15.590123","refe_longitude":"-56.087654",)"
    R"("conhecimentos":[{"vlco_numero":"3005","vlco_valor":"99,9","notas_fiscais":[{"vnfi_numero":"9002",)"
    R"("vnfi_pedido":"102","vnfi_valor":"234,25"}]}]}}]})";

TEST_F(Monitoramento, EnviaRegistersWhatTrafegusLacksInsertsTheTripAndConfirmsIt) {
    // `j` is valid until the second `Janela()` near the end of this test, which deletes this
    // window.
    auto& j = Janela();
    j.btn_EnviaClick();
    // The text after << is evaluated only when the check fails, so `front()` is never called on an
    // empty list.
    EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
    EXPECT_TRUE(j.vViagemFaturada);

    // Vehicle, driver, assistant and carrier were unknown: looked up, registered, then the trip.
    std::vector<std::string> caminhos;
    for (const auto& c : f->Chamadas()) caminhos.push_back(c.metodo + " " + c.caminho);
    // This stops the test on a mismatch because the bodies below are read by position. The order
    // is fixed: for each record a lookup, then its registration, and the trip last. The provider
    // numbers what it takes from 1001, so four registrations leave 1005 for the trip.
    ASSERT_EQ(caminhos, (std::vector<std::string>{"GET veiculo/ABC1D23", "POST veiculo", "GET motorista/12345678901",
                                                  "POST motorista", "GET ajudante/98765432100", "POST ajudante",
                                                  "GET transportador/44555666000177", "POST transportador",
                                                  "POST viagem", "PUT viagem/1005/status"}));
    for (const auto& c : f->Chamadas()) {
        EXPECT_EQ(c.aplicacao, "417");
        // The header is rebuilt from the provider's own configuration and compared for each call,
        // the lookups included. The values are those of API 5, reached through company 1's
        // settings.
        EXPECT_EQ(c.autorizacao, "Basic " + integrations::Base64(f->Configuracao().usuario + ":" + f->Configuracao().senha));
    }
    // The plate goes without its blank, and type "2" is the translation of the stored "03".
    EXPECT_EQ(f->Chamadas()[1].corpo, R"({"veiculo":[{"placa":"ABC1D23","tipo_veiculo":"2"}]})");
    EXPECT_EQ(f->Chamadas()[3].corpo, R"({"motorista":[{"cpf_motorista":"12345678901","nome":"JOAO DA SILVA"}]})");
    EXPECT_EQ(f->Chamadas()[5].corpo, R"({"ajudante":[{"cpf_ajudante":"98765432100","nome":"PEDRO SOUZA"}]})");
    // The document is compared as text, so the order of the members, the numbers as strings and
    // the mix of "1234.5" for the cargo and "234,25" for a note are all part of what is fixed.
    EXPECT_EQ(f->Chamadas()[8].corpo, kViagem);
    // The blank before the brace belongs to the expected body. New status 1 confirms a trip; a
    // cancellation sends 2 in the same form.
    EXPECT_EQ(f->Chamadas()[9].corpo, R"( {"status_viagem": {"id_novo_status": 1}})");

    // The codes Trafegus gave are kept, the trip is confirmed (2) under its code.
    EXPECT_EQ(Texto(t.Scalar("SELECT ID_INTEGRACAO_TRAFEGUS FROM KORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 20")), "1001");
    // The driver was the second record to be registered and so got 1002. The assistant's 1003 is
    // kept in the same column of his own employee row.
    EXPECT_EQ(Texto(t.Scalar("SELECT ID_MOTORISTA_TRAFEGUS FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 50")), "1002");
    EXPECT_EQ(Texto(t.Scalar("SELECT ID_MOTORISTA_TRAFEGUS FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 51")), "1003");
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO || ':' || ID_VIAGEM_TRAFEGUS"), "2:1005");
    // Nothing of the other load list, its truck or driver was touched.
    EXPECT_EQ(Texto(t.Scalar("SELECT STATUS_MONITORAMENTO || ':' || ID_VIAGEM_TRAFEGUS || ':' || "
                             "NVL(E.ID_INTEGRACAO_TRAFEGUS, 0) || ':' || NVL(F.ID_MOTORISTA_TRAFEGUS, 0) FROM "
                             "KORVA_VEN.ROMANEIO R, KORVA_FRO.EQUIPAMENTO E, KORVA_RH.FUNCIONARIO F WHERE "
                             "R.SEQUENCIAL_ROMANEIO = 41 AND E.CODIGO_EQUIPAMENTO = 21 AND F.CODIGO_FUNCIONARIO = 32")),
              "1:999:0:0");
    ASSERT_EQ(f->Viagens().size(), 1u);
    EXPECT_EQ(f->Viagens()[0].status, "efetivada");
    EXPECT_TRUE(Disse("Viagem enviado com sucesso!", ui::clGreen));
    EXPECT_TRUE(Disse("Viagem Efetivada com sucesso!", ui::clGreen));

    // A lookup that finds nothing is logged as "Integração Pendente (Cliente)", and the command
    // still goes on to the registration. The texts are compared exactly, including "Romaneio:40"
    // without a blank in the assistant's lookup.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "BuscarVeiculo Placa: ABC1D23 CONSULTA|Integração Pendente (Cliente)",
                         "EnviarVeiculo Placa: ABC1D23 INCLUSÃO|Integração Concluida",
                         "BuscarMotorista Romaneio: 40 CONSULTA|Integração Pendente (Cliente)",
                         "EnviarMotorista Romaneio: 40 INCLUSÃO|Integração Concluida",
                         "BuscarAjudante Romaneio:40 CONSULTA|Integração Pendente (Cliente)",
                         "EnviarAjudante Romaneio: 40 INCLUSÃO|Integração Concluida",
                         "BuscarTransportador Romaneio: 40 CONSULTA|Integração Pendente (Cliente)",
                         "EnviarTransportador Romaneio: 40 INCLUSÃO|Integração Concluida",
                         "InserirViagem Romaneio: 40 INCLUSÃO|Integração Concluida",
                         "Efetivando viagem INCLUSÃO|Integração Concluida"}));
    const std::string senha = f->Configuracao().senha;
    // The password also travels inside the Basic header in Base64, where a search for the plain
    // text would miss it. Both forms are looked for in the texts of each log row.
    const std::string basic = integrations::Base64(f->Configuracao().usuario + ":" + senha);
    for (const std::string& texto : TextosDoLog()) {
        EXPECT_EQ(texto.find(senha), std::string::npos) << texto;
        EXPECT_EQ(texto.find(basic), std::string::npos) << texto;
    }
    for (const auto& [texto, cor] : linhas) EXPECT_EQ(texto.find(senha), std::string::npos) << texto;

    // A trip already sent is not sent again: the second "Envia" stops before any call.
    const size_t antes = f->Chamadas().size();
    // A new window is opened, so what stops the second send is the state 2 stored on the load list
    // and not something the first window remembered.
    Janela().btn_EnviaClick();
    EXPECT_EQ(f->Chamadas().size(), antes);
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{"Atenção Viagem Enviada!"});
    EXPECT_EQ(f->Viagens().size(), 1u);
}

TEST_F(Monitoramento, KnownRecordsAreNotRegisteredAgainAndTheirCodesAreKept) {
    // The codes 501 to 503 lie apart from those the provider hands out, from 1001 on. A kept 501
    // proves that the lookup's answer was used, and the trip gets 1001 because nothing was
    // registered before it.
    f->AdicionaVeiculo("ABC1D23", "501");
    f->AdicionaMotorista("12345678901", "502");
    f->AdicionaTransportador("44555666000177", "503");
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_ENTREGADOR = NULL");
    Janela().btn_EnviaClick();
    std::vector<std::string> caminhos;
    for (const auto& c : f->Chamadas()) caminhos.push_back(c.metodo + " " + c.caminho);
    // No assistant on the load list: no assistant lookup.
    EXPECT_EQ(caminhos, (std::vector<std::string>{"GET veiculo/ABC1D23", "GET motorista/12345678901",
                                                  "GET transportador/44555666000177", "POST viagem",
                                                  "PUT viagem/1001/status"}));
    EXPECT_EQ(Texto(t.Scalar("SELECT ID_INTEGRACAO_TRAFEGUS FROM KORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 20")), "501");
    EXPECT_EQ(Texto(t.Scalar("SELECT ID_MOTORISTA_TRAFEGUS FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = 50")), "502");
    EXPECT_TRUE(Disse("Veículo encontrado, iniciando atualização do veículo", ui::clGreen));
    EXPECT_TRUE(Disse("Transportador encontrado", ui::clGreen));
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "2");
}

// Answers the window cannot read, or that refuse: each a red line, and neither the load
// list nor the trip marked.
TEST_F(Monitoramento, GarbageAndRefusalsAreRedLinesAndMarkNothing) {
    struct Caso {
        const char* nome;
        const char* metodo;
        // The answer is matched by method and the start of the path. "GET veiculo/" therefore
        // catches the lookup of a plate, while the registration, "POST veiculo", is still answered
        // normally.
        const char* prefixo;
        fake_trips::Resposta resposta;
        const char* vermelha;   // the start of the first red line
        bool enviaViagem;       // the trip was posted
        const char* linhaLog;   // the log row of the failure, "" for none
    };
    // The first two cases fail before the trip and the last four on the trip itself. A refusal
    // that carries an "error" list is shown as that list; an answer that cannot be read is shown
    // whole after a fixed text. For those last three no log row is looked for.
    const Caso casos[] = {
        {"a JSON array for the vehicle lookup", "GET", "veiculo/", {200, R"([{"codigo":"9"}])"},
         R"(Atenção! Falha na Busca de Veículo - [{"codigo":"9"}])", false,
         "BuscarVeiculo Placa: ABC1D23 INCLUSÃO|Integração Pendente (Falha)"},
        {"the driver's registration refused", "POST", "motorista", {400, R"({"error":[{"mensagem":"CPF bloqueado"}]})"},
         R"(Falha! [{"mensagem":"CPF bloqueado"}])", false,
         "EnviarMotorista Romaneio: 40 INCLUSÃO|Integração Pendente (Falha)"},
        {"the trip refused with its errors", "POST", "viagem", {400, R"({"error":[{"mensagem":"PGR inválido"}]})"},
         R"([{"mensagem":"PGR inválido"}])", true, "InserirViagem Romaneio: 40 INCLUSÃO|Integração Pendente (Falha)"},
        {"an HTML page for the trip", "POST", "viagem", {500, "<html>Internal Server Error</html>", fake_trips::Falha::Nenhuma, 0, "text/html"},
         "Atenção! Falha no Envio de Viagem - <html>Internal Server Error</html>, verique no console de integração", true,
         ""},
        {"a trip answer without code nor errors", "POST", "viagem", {200, R"({"ok":true})"},
         R"(Atenção! Falha no Envio de Viagem - {"ok":true}, verique no console de integração)", true, ""},
        {"a trip answered too late", "POST", "viagem",
         {200, R"({"viagem":[{"cod_viagem":"7"}]})", fake_trips::Falha::Demora, 3},
         "Atenção! Falha no Envio de Viagem - ", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts with a provider that knows no records, so the full chain of lookups and
        // registrations runs up to the scripted answer. The load list is not reset: it must still
        // be in state 0 after each case for the next one to start.
        NovoProvedor();
        t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
        f->DefineResposta(c.metodo, c.prefixo, c.resposta);
        // The window is opened after the answer is scripted and with a limit of 1 second, which
        // only the delayed case exceeds.
        auto& j = Janela(1);
        j.btn_EnviaClick();
        const auto vermelhas = Vermelhas();
        // Stops the test here, because the next check reads the first line.
        ASSERT_FALSE(vermelhas.empty());
        EXPECT_EQ(vermelhas.front().rfind(c.vermelha, 0), 0u) << vermelhas.front();
        EXPECT_FALSE(j.vViagemFaturada);
        EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO || ':' || NVL(ID_VIAGEM_TRAFEGUS, 0)"), "0:0");
        const auto caminhos = Caminhos();
        // One POST and no more is expected even when the answer came too late: the window does not
        // send the trip a second time, since the provider may have taken the first.
        EXPECT_EQ(std::count(caminhos.begin(), caminhos.end(), "POST viagem"), c.enviaViagem ? 1 : 0);
        // Without a trip code there is nothing to confirm, so no PUT may follow any of these
        // failures.
        EXPECT_EQ(std::count_if(caminhos.begin(), caminhos.end(),
                                [](const std::string& x) { return x.rfind("PUT", 0) == 0; }),
                  0);
        const auto log = Log();
        if (*c.linhaLog) {
            EXPECT_NE(std::find(log.begin(), log.end(), c.linhaLog), log.end());
        }
        // For a row that does not mention "InserirViagem" the inner search gives npos, and a
        // search from there finds nothing, so the row passes. The check thus bites on rows of the
        // trip alone; the earlier registrations may be "Concluida".
        for (const std::string& l : log) EXPECT_EQ(l.find("Concluida", l.find("InserirViagem")), std::string::npos) << l;
    }
    // An HTML page for the vehicle lookup is a vehicle not found: it is registered and the trip goes.
    NovoProvedor();
    // Only the lookup answers with the page. The registration that follows it is answered as
    // usual, so the trip reaches state 2.
    f->DefineResposta("GET", "veiculo/", {404, "<html><body>Not Found</body></html>", fake_trips::Falha::Nenhuma, 0, "text/html"});
    Janela().btn_EnviaClick();
    EXPECT_TRUE(Vermelhas().empty());
    EXPECT_TRUE(Disse("Veículo não encontrado, iniciando inclusão do veículo", ui::clBlack));
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "2");
}

// The checks before a command, per provider and monitoring state: which commands go on and
// which red lines stop the others (a check does not stop at the first failure).
TEST_F(Monitoramento, TheSettingsAndTheMonitoringStateDecideWhichCommandsGoOn) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_API_CARGA_PATHFIND = 6, ID_API_RAVEX = 7");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R1'");
    const std::string semApi =
        "Atenção, API para comunicação com sistema de monitoramento não parametrizada. Verifique nos Parâmetros "
        "Comerciais, aba Sistema Monitoramento";
    const std::string semPgr =
        "Atenção, Código PGR Padrão para comunicação com sistema de monitoramento não parametrizada. Verifique nos "
        "Parâmetros Comerciais, aba Sistema Monitoramento";
    struct Caso {
        // The layout picks the checks. "T" needs its API and the PGR code; "P" its API, a route id
        // on each monitored order and one point of interest among them; "X" its API. "Z" has no
        // checks and goes on.
        const char* layout;
        const char* ajuste;  // a statement run before the check, or ""
        const char* estado;
        const char* comando;
        std::vector<std::string> vermelhas;  // empty: the command goes on
    };
    // The same state number means different things by layout: 3 is a cancelled trip for "T" and a
    // released one for "P", where it stops "Envia" but lets "Cancela" go on. A new state or layout
    // needs its own rows here.
    const std::vector<Caso> casos = {
        {"T", "", "0", "Envia", {}},
        {"T", "", "P", "Envia", {}},
        {"T", "", "1", "Envia", {"Atenção Viagem Agendada, utilize a opção resolve!"}},
        {"T", "", "2", "Envia", {"Atenção Viagem Enviada!"}},
        {"T", "", "3", "Envia", {"Atenção Viagem Cancelada"}},
        {"T", "", "0", "Resolve", {"Atenção, viagem não enviada, utilize o botão Envia"}},
        {"T", "", "1", "Resolve", {}},
        {"T", "", "3", "Resolve", {"Atenção Viagem Cancelada"}},
        {"T", "", "2", "Cancela", {}},
        {"T", "", "3", "Cancela", {"Atenção, Viagem Cancelada"}},
        {"T", "UPDATE KORVA_VEN.PARAMETROS SET CODIGO_PGR_PADRAO = NULL", "0", "Envia", {semPgr}},
        {"T", "UPDATE KORVA_VEN.PARAMETROS SET ID_API_CARGA_TRAFEGUS = NULL, CODIGO_PGR_PADRAO = NULL", "2", "Envia",
         {semApi, "Atenção Viagem Enviada!"}},
        {"P", "", "3", "Envia", {"Viagem Liberada"}},
        {"P", "", "3", "Cancela", {}},
        {"P", "", "2", "Cancela", {"Atenção viagem não liberada!"}},
        {"P", "", "2", "Envia", {"Viagem em Liberação, utilize a opção Resolve"}},
        {"P", "UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = NULL WHERE SEQUENCIAL_PEDIDO = 102", "0", "Envia",
         {"Atenção, pedido 102 não possui id de monitoramento informado "}},
        {"P", "UPDATE KORVA_VEN.PARAMETROS SET ID_API_CARGA_PATHFIND = NULL", "0", "Envia", {semApi}},
        // One point of interest among the orders is enough; none fails, with no order named.
        {"P", "UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_POI = NULL WHERE SEQUENCIAL_PEDIDO <> 102", "0", "Envia",
         {}},
        {"P", "UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_POI = NULL", "0", "Envia",
         {"Atenção, pedido  não possui poi de monitoramento informado "}},
        // Another company's order with a point of interest does not count for this load list.
        {"P", "UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_POI = CASE WHEN SEQUENCIAL_PEDIDO = 201 THEN 'X' END", "0",
         "Envia", {"Atenção, pedido  não possui poi de monitoramento informado "}},
        {"X", "", "3", "Resolve", {}},
        {"X", "UPDATE KORVA_VEN.PARAMETROS SET ID_API_RAVEX = NULL", "0", "Envia", {semApi}},
        {"Z", "", "3", "Envia", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.estado + " " + c.comando + " " + c.ajuste);
        // The settings, the orders and the state are restored to passing values before each case,
        // for both companies. The case's own statement runs last, since run earlier it would be
        // overwritten.
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_API_CARGA_TRAFEGUS = 5, CODIGO_PGR_PADRAO = 77, "
               "ID_API_CARGA_PATHFIND = 6, ID_API_RAVEX = 7, LAYOUT_INTEGRACAO = '" + std::string(c.layout) + "'");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R1', ROTA_MONITORAMENTO_POI = 'P1'");
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '" + std::string(c.estado) + "'");
        if (*c.ajuste) t.Exec(c.ajuste);
        auto& j = Janela();
        // The check is called without a click, so the command's name, which it decides by, and the
        // error flag, which it raises, are set by hand.
        j.actionButton = c.comando;
        j.vErro = false;
        // Three signs must agree: the result is true exactly when there is no red line and the
        // error flag is down. A failed check leaves status 999, which the log files under
        // "Integração Pendente (Falha)".
        EXPECT_EQ(j.ValidaParametrizacao(j.vIdApi, c.layout), c.vermelhas.empty());
        EXPECT_EQ(Vermelhas(), c.vermelhas);
        EXPECT_EQ(j.vErro, !c.vermelhas.empty());
        if (!c.vermelhas.empty()) {
            EXPECT_EQ(j.vStatusCode, 999);
        }
    }
    // Two failures: the report holds the second.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T', ID_API_CARGA_TRAFEGUS = NULL");
    // The missing API is the first failure and state 2 under "Envia" the second. The PGR code is
    // still 77 from the last pass of the loop, so it adds no third one.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '2'");
    auto& j = Janela();
    j.actionButton = "Envia";
    j.ValidaParametrizacao(0, "T");
    EXPECT_EQ(j.vRecurso, "Validação Romaneio Trafegus");
    EXPECT_EQ(j.vIdentificador, "40");
}

// A company with no provider layout ends every command in the prologue; nothing is called.
TEST_F(Monitoramento, ACompanyWithoutProviderEndsInThePrologue) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = NULL");
    auto& j = Janela();
    // With no layout there is no API to choose, and its id is 0, the number that appears in the
    // second message.
    EXPECT_EQ(j.vIdApi, 0);
    j.btn_EnviaClick();
    const std::vector<std::string> esperadas = {
        "Atenção, recurso login não parametrizado no Console de Integração",
        "Atenção, recurso Authenticate não parametrizado na API 0, verifique no console de Integração."};
    EXPECT_EQ(Vermelhas(), esperadas);
    EXPECT_TRUE(f->Chamadas().empty());
}

// "Resolve" on a trip whose confirmation was refused confirms it; "Cancela" cancels a
// confirmed trip.
TEST_F(Monitoramento, ResolveConfirmsALaterTripAndCancelaCancelsIt) {
    // The trip itself is accepted and only its confirmation is refused. That leaves state 1 with
    // the trip's id stored, the situation "Resolve" exists for.
    f->DefineResposta("PUT", "viagem/", {400, R"({"error":[{"mensagem":"indisponível"}]})"});
    Janela().btn_EnviaClick();
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "1");
    EXPECT_TRUE(Disse(R"({"error":[{"mensagem":"indisponível"}]})", ui::clRed));
    // The id is read now because the load list is reset further down.
    const std::string viagem = Romaneio("ID_VIAGEM_TRAFEGUS");

    NovoProvedor();
    f->AdicionaVeiculo("ABC1D23", "1");
    // "Resolve" makes a single call, the confirmation of the stored id, without lookups or a new
    // trip. A provider that never took the trip refuses it, and the state stays 1.
    Janela().btnCorrigeClick();
    EXPECT_EQ(Caminhos(), std::vector<std::string>{"PUT viagem/" + viagem + "/status"});
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "1") << "the new provider does not know the trip";

    // The same provider that took the trip.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0', ID_VIAGEM_TRAFEGUS = NULL WHERE "
           "SEQUENCIAL_ROMANEIO = 40");
    // State 0 with no trip id lets "Envia" run from the start against the provider now in place,
    // which then holds the trip that is to be cancelled.
    Janela().btn_EnviaClick();
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "2");
    // Answering No must leave the trip confirmed. The same question is then expected again and
    // answered Yes, so both ways out of the dialog are covered.
    robot.ExpectMessage(ui::mtConfirmation, "Atenção! Confirma o cancelamento?!", ui::mrNo);
    Janela().btnCancelaClick();
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "2");
    robot.ExpectMessage(ui::mtConfirmation, "Atenção! Confirma o cancelamento?!", ui::mrYes);
    Janela().btnCancelaClick();
    EXPECT_TRUE(Disse("Viagem Cancelada com sucesso!", ui::clGreen));
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "3");
    // Cancelling sends new status 2, whereas the load list's own state becomes 3. The provider's
    // numbers and the stored ones are different scales: a confirmation sends 1 and stores 2.
    EXPECT_EQ(f->Chamadas().back().corpo, R"( {"status_viagem": {"id_novo_status": 2}})");
}

TEST_F(Monitoramento, TheLogRowIsClassifiedByStatusAndKeepsTheWholeAnswer) {
    // The cases sit on both sides of each edge: 200 to 299 is done, 300 to 414 the client's, 500
    // to 511 the server's, and 999 a failure. What lies between, such as 415 and 499, is "ERRO
    // DESCONHECIDO". RESOLVE_INTEGRACAO is 0 only for the finished ones.
    struct Caso {
        int status;
        const char* situacao;
        int resolve;
    } casos[] = {{199, "ERRO DESCONHECIDO", 1},
                 {200, "Integração Concluida", 0},
                 {299, "Integração Concluida", 0},
                 {300, "Integração Pendente (Cliente)", 1},
                 {414, "Integração Pendente (Cliente)", 1},
                 {415, "ERRO DESCONHECIDO", 1},
                 {499, "ERRO DESCONHECIDO", 1},
                 {500, "Integração Pendente (Servidor)", 1},
                 {511, "Integração Pendente (Servidor)", 1},
                 {512, "ERRO DESCONHECIDO", 1},
                 {999, "Integração Pendente (Falha)", 1}};
    auto& j = Janela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
        // The second argument chooses the word added to the identifier: 0 gives "INCLUSÃO", and
        // the 2 passed further down gives "CONSULTA".
        j.RegistraLogIntegracao("cancelarviagem", 0, 5, c.status, "40", "{}", "{}", "Cancelamento viagem");
        EXPECT_EQ(Log(), std::vector<std::string>{std::string("Cancelamento viagem INCLUSÃO|") + c.situacao});
        EXPECT_EQ(Texto(t.Scalar("SELECT RESOLVE_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_LOG")), std::to_string(c.resolve));
    }
    t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
    // The frame {"m":""} has 8 characters, so 2990 of x make 2998, and the two blanks added next
    // make 3000. The full answer must come back with those blanks, while MENSAGEM_RETORNO keeps
    // its first 2000 characters.
    std::string longa = "{\"m\":\"" + std::string(2990, 'x') + "\"}";
    ASSERT_EQ(longa.size(), 2998u);
    longa += "  ";
    j.RegistraLogIntegracao("BuscarVeiculo", 2, 5, 200, "40", "https://x/veiculo/ABC", longa, "");
    EXPECT_EQ(Log(), std::vector<std::string>{"CONSULTA|Integração Concluida"});
    EXPECT_EQ(Texto(t.Scalar("SELECT JSON_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG")), longa);
    EXPECT_EQ(Texto(t.Scalar("SELECT MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG")), longa.substr(0, 2000));
    EXPECT_EQ(Texto(t.Scalar("SELECT TIMESTAMP_LOG || ' ' || CHAVE FROM KORVA_MAT.INTEGRACAO_LOG")),
              "13/03/2024 10:00:00 40");
    // Logging a call also moves the resource's pointer to the current time. The row is selected by
    // name and API, since API 3 has a resource of the same name.
    EXPECT_EQ(Texto(t.Scalar("SELECT PONTEIRO_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = "
                             "'BuscarVeiculo' AND ID_INTEGRACAO_API = 5")),
              "13/03/2024 10:00:00");
    // A resource the API does not have leaves no trace, and no pointer moves.
    t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
    j.RegistraLogIntegracao("NaoExiste", 0, 5, 200, "40", "{}", "{}", "x");
    // The name exists, but API 7 has no resources, so both the name and the API must match for a
    // row to be written.
    j.RegistraLogIntegracao("BuscarVeiculo", 0, 7, 200, "40", "{}", "{}", "x");
    EXPECT_TRUE(Log().empty());
    // Two APIs have one row per resource name, and two rows moved: "cancelarviagem" in the loop
    // and "BuscarVeiculo" after it, both of API 5. The two calls just above add none, hence the 2
    // x size - 2.
    EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE PONTEIRO_INTEGRACAO = "
                             "'01/03/2024 08:00:00'")),
              std::to_string(2 * fake_trips::Recursos().size() - 2))
        << "only the two resources logged above moved";
    EXPECT_THROW(j.Sequence("korva_mat.sq_nao_existe"), core::Exception);
    try {
        // The blanks around the name are gone from the expected message, so the name is trimmed
        // before it is used in it.
        j.Sequence(" korva.sq_x ");
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "Sequence korva.sq_x não existe!");
    }
}

// The load list's row as the operations read it: the wheel type as Trafegus codes it,
// the order's route still missing, the trip id and state read 0 when empty.
TEST_F(Monitoramento, TheLoadListRowAsTheOperationsReadIt) {
    // The codes do not follow one another: "00" gives 1 but "01" gives 3, and 4 is given by none
    // of them. A code outside the list, such as "06", and an empty one both give an empty type.
    const std::pair<const char*, const char*> rodados[] = {{"00", "1"}, {"03", "2"}, {"01", "3"}, {"04", "5"},
                                                           {"05", "6"}, {"02", "7"}, {"06", ""},  {"", ""}};
    for (const auto& [codigo, tipo] : rodados) {
        SCOPED_TRACE(codigo);
        t.Exec(std::string("UPDATE KORVA_FRO.EQUIPAMENTO SET TIPO_RODADO = '") + codigo + "' WHERE CODIGO_EQUIPAMENTO = 20");
        // The window is opened again for each code so that its query reads the row just changed.
        auto& j = Janela();
        EXPECT_EQ(j.Q_Romaneio->FieldByName("TIPO_RODADO")->AsString(), tipo);
    }
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 40");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R7' WHERE SEQUENCIAL_PEDIDO = 102");
    auto& j = Janela();
    std::vector<std::string> linhas;
    // One line per order of the load list, the order to the customer abroad included. Each holds
    // the order padded to 15 digits, its route id, whether that is still missing, the state and
    // the trip id. This local `linhas` hides the fixture's list of logged lines.
    for (j.Q_Romaneio->First(); !j.Q_Romaneio->Eof(); j.Q_Romaneio->Next())
        linhas.push_back(j.Q_Romaneio->FieldByName("SEQUENCIAL_PEDIDO")->AsString() + " " +
                         j.Q_Romaneio->FieldByName("ROTA_MONITORAMENTO_ID")->AsString() + " " +
                         j.Q_Romaneio->FieldByName("ROTA_MONITORAMENTO_PENDENTE")->AsString() + " " +
                         j.Q_Romaneio->FieldByName("STATUS_MONITORAMENTO")->AsString() + " " +
                         j.Q_Romaneio->FieldByName("ID_VIAGEM_TRAFEGUS")->AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"000000000000101 0 1 0 0", "000000000000102 R7 0 0 0",
                                                "000000000000103 0 1 0 0"}));
}

// The trip's head: within the state or interstate by the load list's own notes, only for a
// load list not cancelled that has notes; its carrier, driver, assistants and vehicle.
TEST_F(Monitoramento, TheTripsHeadAndTheCrewAreTheLoadListsOwn) {
    // Each case gives the head it expects as "kind:value". The kind is 2 as long as one note
    // leaves the state, and the value, 1000.25 + 234.25, is printed with a decimal comma as
    // "1234,5".
    struct Caso {
        const char* nome;
        const char* ajuste;
        const char* cabeca;  // VIAG_TTRA_CODIGO:VIAG_VALOR_CARGA, "" for no row
    } casos[] = {
        {"an interstate note", "", "2:1234,5"},
        {"every note within the state", "UPDATE KORVA_NFE.NOTA_FISCAL SET UF_DEST = 'MT' WHERE ID_NOTA_FISCAL = 501",
         "1:1234,5"},
        {"cancelled", "UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 40", ""},
        {"without notes", "DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 40", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the load list's situation is undone between cases. The changed destination and the
        // deleted notes remain, so the case without notes has to stay last.
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'A' WHERE SEQUENCIAL_ROMANEIO = 40");
        if (*c.ajuste) t.Exec(c.ajuste);
        auto& j = Janela();
        db::Query* q = j.Q_InserirViagemTrafegus;
        std::string cabeca;
        // The rows are joined with " | ", so a head returned twice would show as a difference and
        // not pass as the first row. No row at all leaves the text empty.
        for (q->First(); !q->Eof(); q->Next())
            cabeca += (cabeca.empty() ? "" : " | ") + q->FieldByName("VIAG_TTRA_CODIGO")->AsString() + ":" +
                      core::FloatToStr(q->FieldByName("VIAG_VALOR_CARGA")->AsFloat()) + ":" +
                      q->FieldByName("DOCUMENTO_TRANSPORTADOR")->AsString();
        EXPECT_EQ(cabeca, *c.cabeca ? std::string(c.cabeca) + ":44555666000177" : "");
    }
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'A' WHERE SEQUENCIAL_ROMANEIO = 40");
    auto& j = Janela();
    // The origin is the load list's company, with the coordinates of its own customer record.
    AbreRomaneio(j.Q_OrigemEmpresaTrafegus);
    // A single row is expected although two companies exist, each with a customer record carrying
    // its own coordinates.
    EXPECT_EQ(j.Q_OrigemEmpresaTrafegus->RecordCount(), 1);
    EXPECT_EQ(j.Q_OrigemEmpresaTrafegus->FieldByName("NOME_FANTASIA")->AsString() + " " +
                  j.Q_OrigemEmpresaTrafegus->FieldByName("REFE_LATITUDE")->AsString() + " " +
                  j.Q_OrigemEmpresaTrafegus->FieldByName("REFE_LONGITUDE")->AsString(),
              "FRIGORIFICO MODELO -15.601410 -56.097891");
    db::Query* q = j.Q_BuscaAjudanteRomaneio;
    std::vector<std::string> linhas;
    for (q->First(); !q->Eof(); q->Next()) {
        std::string l;
        // The values are joined in this order, each followed by a bar. The run of bars in the
        // expected text stands for the three empty fields of the second assistant, who is not on
        // the load list.
        for (const char* campo : {"TRANSPORTADORA", "MOTORISTA", "ID_ENTIDADE_ENTREGADOR", "CPF_CNPJ_ENTREGADOR",
                                  "ENTREGADOR_NOME", "ID_ENTIDADE_ENTREGADOR2", "CPF_CNPJ_ENTREGADOR2", "ENTREGADOR_NOME2",
                                  "VEICULO_DESCRICAO", "POSSUI_ENTREGADOR"})
            l += q->FieldByName(campo)->AsString() + "|";
        linhas.push_back(l);
    }
    EXPECT_EQ(linhas, std::vector<std::string>{
                          "TRANSPORTES RAPIDO LTDA|JOAO DA SILVA|51|98765432100|PEDRO SOUZA||||VOLVO FH|1|"});
    // Only the second assistant: there is one, and the first's (empty) fields go.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_ENTREGADOR = NULL, CODIGO_ENTREGADOR2 = 31 WHERE SEQUENCIAL_ROMANEIO = 40");
    // Opening this window deletes the one behind `j`, so neither `j` nor its query `q` may be used
    // from here on.
    auto& k = Janela();
    // The flag says that there is an assistant in either position. A reader of this row must
    // therefore look at both sets of fields, since the first can be empty while the flag is 1.
    EXPECT_EQ(k.Q_BuscaAjudanteRomaneio->FieldByName("POSSUI_ENTREGADOR")->AsString(), "1");
    EXPECT_EQ(k.Q_BuscaAjudanteRomaneio->FieldByName("CPF_CNPJ_ENTREGADOR")->AsString(), "");
    EXPECT_EQ(k.Q_BuscaAjudanteRomaneio->FieldByName("CPF_CNPJ_ENTREGADOR2")->AsString(), "98765432100");
}

TEST(CamposJson, TheFirstPlainMemberNamedSoInADepthFirstWalk) {
    // Names are compared without regard to case or outer blanks. A nested object is entered even
    // when it bears the wanted name. A list of objects is walked and then left, but an empty list
    // or one of plain values ends the search with no answer. The outermost value must be an
    // object, and numbers keep their written form, "1.50".
    struct Caso {
        const char* json;
        const char* campo;
        const char* valor;
    } casos[] = {
        {R"({"data":{"codigo":"15"}})", "CODIGO", "15"},
        {R"({"lista":[],"codigo":"15"})", "codigo", ""},
        {R"({"lista":["a"],"codigo":"15"})", "codigo", ""},
        {R"({"lista":[{"x":1},{"codigo":"9"}],"codigo":"15"})", "codigo", "15"},
        {R"({"viagem":[{"cod_viagem":"1005"}]})", "cod_viagem", "1005"},
        {R"({" id ":"7"})", "id", "7"},
        {R"({"codigo":{"codigo":"3"}})", "codigo", "3"},
        {R"({"valor":1.50,"ok":true})", "valor", "1.50"},
        {R"({"ok":false})", "ok", "false"},
        {R"({"a":"b"})", "codigo", ""},
        {R"([{"codigo":"1"}])", "codigo", ""},
        {"<html>codigo</html>", "codigo", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.json);
        // The method is static, so no window, database or provider is needed here.
        EXPECT_EQ(TF_IntegracaoMonitoramentoViagens::getCamposJsonString(c.json, c.campo), c.valor);
    }
}

// The bearer token of the providers that use one: reused for 120 minutes from the last
// token request, renewed after, requested when none is stored; a refused login is a red
// line and a failure row, and neither holds the password or a token.
TEST_F(Monitoramento, TheStoredTokenHoldsFor120MinutesFromTheLastRequest) {
    // The layout is switched to "X" and its API set to 5, the one whose address and login lead to
    // the fake provider.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X', ID_API_RAVEX = 5");
    struct Caso {
        const char* nome;
        const char* token;
        const char* ponteiro;
        // Says whether a new token must be requested. At 10:00, a last request at 08:01 is 119
        // minutes old and still good, while one at 07:59 is 121 minutes old. With no token stored,
        // a request made a minute ago does not help.
        bool pede;
    } casos[] = {
        {"119 minutes after the last request", "tok-guardado", "13/03/2024 08:01:00", false},
        {"121 minutes after", "tok-guardado", "13/03/2024 07:59:00", true},
        {"no token stored", nullptr, "13/03/2024 09:59:00", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new provider starts with no tokens issued, so the count is 0 or 1 for each case, and
        // the first token it gives is "tok-1001".
        NovoProvedor();
        t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
        t.Exec(std::string("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = ") +
               (c.token ? "'" + std::string(c.token) + "'" : std::string("NULL")) + " WHERE ID_INTEGRACAO_API = 5");
        // The age is measured from the pointer of the "Authenticate" resource, not from a date
        // kept beside the token. The statement sets it for both APIs.
        t.Exec(std::string("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '") + c.ponteiro +
               "' WHERE NOME_RECURSO = 'Authenticate'");
        auto& j = Janela();
        EXPECT_TRUE(j.Autenticacao(5, "Authenticate"));
        EXPECT_EQ(f->TokensEmitidos(), c.pede ? 1 : 0);
        const std::string esperado = c.pede ? "tok-1001" : "tok-guardado";
        EXPECT_EQ(j.accessToken, esperado);
        // The token in use and the stored one must agree, so that the next window can go on with
        // it.
        EXPECT_EQ(Texto(t.Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 5")), esperado);
        if (c.pede) {
            ASSERT_EQ(f->Chamadas().size(), 1u);
            EXPECT_EQ(f->Chamadas()[0].tipo, "application/x-www-form-urlencoded");
            EXPECT_EQ(Log(), std::vector<std::string>{"Atualização Token INCLUSÃO|Integração Concluida"});
            // The request moves the pointer to the current time, from which the next 120 minutes
            // are counted. Were it left behind, each later command would ask for another token.
            EXPECT_EQ(Texto(t.Scalar("SELECT PONTEIRO_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE "
                                     "NOME_RECURSO = 'Authenticate' AND ID_INTEGRACAO_API = 5")),
                      "13/03/2024 10:00:00");
        } else {
            EXPECT_TRUE(f->Chamadas().empty());
        }
        // The check covers the answer's columns too: the reply that brought the token is logged
        // without the token itself.
        for (const std::string& texto : TextosDoLog()) {
            EXPECT_EQ(texto.find("tok-1001"), std::string::npos) << texto;
            EXPECT_EQ(texto.find(f->Configuracao().senha), std::string::npos) << texto;
        }
    }
    // A refused login: the stored token stays in use, the failure is said and logged.
    NovoProvedor();
    t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = 'tok-velho', SENHA = 'errada-123'");
    // A pointer from January makes the stored token far too old, so the login is attempted and
    // refused.
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = '01/01/2024 00:00:00'");
    auto& j = Janela();
    EXPECT_FALSE(j.Autenticacao(5, "Authenticate"));
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{R"(Erro ao executar {"error":"invalid_grant"})"});
    // The old token is kept in place after the refusal; the returned false, and not an emptied
    // token, is what tells the caller that the login failed.
    EXPECT_EQ(j.accessToken, "tok-velho");
    EXPECT_EQ(j.vIdentificador, "Validação Token Pendente");
    EXPECT_EQ(j.vStatusCode, 400);
    // The row is filed as a failure, "Falha", although the status kept is the provider's 400,
    // which falls in the range the log otherwise assigns to the client.
    EXPECT_EQ(Log(), std::vector<std::string>{"Atualização Token Falha INCLUSÃO|Integração Pendente (Falha)"});
    for (const std::string& texto : TextosDoLog()) EXPECT_EQ(texto.find("errada-123"), std::string::npos) << texto;
}

TEST(ViagemTrafegus, DatesAddressesAndAmountsAsTrafegusTakesThem) {
    using namespace integrations::viagens;
    // Seven milliseconds show the padding to "007", and the last minutes of the year would show a
    // shift of day, month and year if the time were converted.
    const core::TDateTime t = core::EncodeDateTime(2024, 12, 31, 23, 55, 1, 7);
    // The offset is written after the local time and does not change it: 23:55 stays 23:55 for
    // -180, 0 and 330 minutes. Zero is written as "Z", and 330 becomes "+05:30".
    EXPECT_EQ(DataHoraTrafegus(t, -180), "2024-12-31T23:55:01.007-03:00");
    EXPECT_EQ(DataHoraTrafegus(t, 0), "2024-12-31T23:55:01.007Z");
    EXPECT_EQ(DataHoraTrafegus(t, 330), "2024-12-31T23:55:01.007+05:30");
    EXPECT_EQ(LogradouroLocal(" RUA A ", " 12 "), "RUA A,12");
    const std::string rua48(48, 'R');
    // Street, comma and number may fill 50 characters. 48 + 1 + 4 = 53 is too long, and the street
    // is cut to 44. The number is never shortened.
    EXPECT_EQ(LogradouroLocal(rua48, "1234"), std::string(44, 'R') + ",1234");
    // With a number of one digit, the 60 characters are cut to 48, which gives exactly 50 in all.
    EXPECT_EQ(LogradouroLocal(std::string(60, 'R'), "7"), std::string(48, 'R') + ",7");
    // 45 + 1 + 4 is exactly 50, so nothing is cut, and the street stays longer than the 44 left by
    // the cut above.
    EXPECT_EQ(LogradouroLocal(std::string(45, 'R'), "1234"), std::string(45, 'R') + ",1234");
    // The accents are undone before the text is cut. The result has exactly 30 characters; counted
    // in the UTF-8 bytes of the original, where each accented letter takes two, the cut would fall
    // earlier.
    EXPECT_EQ(TextoTrafegus("AÇOUGUE SÃO JOÃO E CORAÇÕES DO PANTANAL", 30), "ACOUGUE SAO JOAO E CORACOES DO");
    // The database's amounts come with a decimal comma, and this is the form the cargo's value
    // needs in the trip document.
    EXPECT_EQ(ComPonto("1234,5"), "1234.5");
    // Used for a CEP such as "78005-000", which the places of the trip carry as "78005000"; the
    // origin keeps its hyphen.
    EXPECT_EQ(SoDigitos("78.005-000"), "78005000");
}
}  // namespace
