// The main road of the point-of-sale service on the demo database, as the clerks of the
// factory shop's two counters walk it: today's coupons sent and authorised, a pending one
// settled, a coupon cancelled, an earlier one refused after the cash closing, a number
// range voided. (The scripted sessions drive windows; these operations have none, so the
// road goes through the point-of-sale driver.)
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/pdv/BancoDemo.h"
#include "testing/pdv/PontoVenda.h"

namespace {

std::int64_t Centavos(const std::string& texto) {
    const auto ponto = texto.find('.');
    return std::stoll(texto.substr(0, ponto)) * 100 + std::stoll(texto.substr(ponto + 1));
}

std::vector<std::string> Valores(const std::string& texto, const std::string& campo) {
    std::vector<std::string> v;
    std::size_t p = 0;
    while (p < texto.size()) {
        const auto fim = texto.find("\r\n", p);
        const std::string l = texto.substr(p, fim == std::string::npos ? std::string::npos : fim - p);
        if (l.rfind(campo + "=", 0) == 0) v.push_back(l.substr(campo.size() + 1));
        if (fim == std::string::npos) break;
        p = fim + 2;
    }
    return v;
}

class DemoPontoVenda : public ::testing::Test {
protected:
    DemoPontoVenda() {
        pasta_ = std::filesystem::temp_directory_path() / ("korva-demo-pdv-" + std::to_string(::getpid()));
        std::filesystem::remove_all(pasta_);
        std::filesystem::create_directories(pasta_);
        banco_ = pdv::AbreBancoDemo((pasta_ / "demo.db").string(), core::DateOf(core::Now()));
        Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_PORTA = '" + std::to_string(fake_.Porta()) + "'");
    }
    ~DemoPontoVenda() override {
        banco_.reset();
        std::filesystem::remove_all(pasta_);
    }
    void Exec(const std::string& sql) {
        db::Binds b;
        banco_->Execute(sql, b);
    }
    std::string Valor(const std::string& sql) {
        db::Binds b;
        db::ExecResult r = banco_->Execute(sql, b);
        if (!r.rows || !r.rows->Next()) return {};
        const db::Value v = r.rows->Get(0);
        if (v.IsNull()) return {};
        if (v.IsInteger()) return std::to_string(v.Integer());
        if (v.IsFloat()) return core::FloatToStr(v.Float());
        return v.Text();
    }

    std::filesystem::path pasta_;
    fake_edoc::FakeEdoc fake_;
    std::unique_ptr<db::Database> banco_;
};

TEST_F(DemoPontoVenda, TheShopsDay) {
    // Today's coupons, waiting in entry at both counters.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_PDV.CUPOM WHERE SITUACAO = 'D'"), "3");
    struct Caixa {
        int pdv;
        std::vector<int> cupons;
    };
    for (const Caixa& c : std::vector<Caixa>{{1, {11}}, {2, {10, 12}}}) {
        SCOPED_TRACE(c.pdv);
        pdv::PontoVenda caixa(*banco_, 1, c.pdv);
        caixa.Servico().pastaTemporaria = pasta_.string();
        for (int cupom : c.cupons) {
            EXPECT_TRUE(caixa.Envia(cupom));
            EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = " + std::to_string(cupom)), "A");
            // The coupon's total is its items' values, and the customer paid it.
            const std::string tx2 = Valor("SELECT TXT2 FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = " + std::to_string(cupom));
            std::int64_t itens = 0;
            for (const std::string& v : Valores(tx2, "VPROD_I11")) itens += Centavos(v);
            ASSERT_EQ(Valores(tx2, "VNF_W16").size(), 1u);
            EXPECT_EQ(Centavos(Valores(tx2, "VNF_W16")[0]), itens);
            std::int64_t pago = 0;
            for (const std::string& v : Valores(tx2, "VPAG_YA03")) pago += Centavos(v);
            std::int64_t troco = 0;
            for (const std::string& v : Valores(tx2, "VTROCO_YA09")) troco += Centavos(v);
            EXPECT_EQ(pago - troco, itens);
            EXPECT_EQ(Valores(tx2, "TPAMB_B24"), std::vector<std::string>{"2"});
        }
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_PDV.CUPOM WHERE SITUACAO = 'A' AND NUMERO_PROTOCOLO IS NOT NULL "
                    "AND LOG_OPERACAO_VENDA LIKE '%Autorizado o uso da NFCe%'"),
              "3");
    // Counter 2 prints locally: the PDF of each of its coupons landed under the key's name.
    const std::string chave12 = Valor("SELECT CHAVE_ACESSO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 12");
    EXPECT_TRUE(std::filesystem::exists(pasta_ / (chave12 + ".pdf")));

    pdv::PontoVenda caixa(*banco_, 1, 1);
    // A resend of an authorised coupon only confirms it.
    EXPECT_TRUE(caixa.Servico().ReenviarNFCe(11, &caixa.Fita(), pdv::PontoVenda::Normal(), "CAIXA1", teNFCE, 0));
    // The customer gives back today's coupon: cancelled at the server and in the database.
    const std::string chave11 = Valor("SELECT CHAVE_ACESSO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 11");
    caixa.Servico().CancelarNFCe(11, chave11, "Cliente desistiu da compra", &caixa.Fita(), "GERENTE", teNFCE);
    EXPECT_EQ(Valor("SELECT SITUACAO || '/' || CANCELAMENTO_USER || '/' || SITUACAO_WS_OFFLINE FROM KORVA_PDV.CUPOM "
                    "WHERE ID_CUPOM = 11"),
              "C/GERENTE/P");
    EXPECT_FALSE(Valor("SELECT CANCELAMENTO_PROTOCOLO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 11").empty());
    // Yesterday's coupon: the cash was closed that evening.
    EXPECT_THROW(caixa.Servico().CancelarNFCe(9, "x", "Cliente desistiu da compra", &caixa.Fita(), "GERENTE", teNFCE),
                 core::EAbort);
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 9"), "A");
    EXPECT_EQ(caixa.Mensagens().back(), "Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado.");
    // Numbers skipped by a counter that went down are voided.
    const TRetornoManager r = caixa.Servico().InutilizarNFCe("1", "1013", "1015", "Falha do equipamento", true, teNFCE);
    EXPECT_EQ(r.codigoRetorno, "102");
    // Only the points of sale's own connections wrote the coupons: the module's saw none.
    EXPECT_FALSE(banco_->InTransaction());
}

}  // namespace
