// The authority's checks of the fake: one table of NF-e texts, each breaking one rule and
// answered with its code; the CT-e and MDF-e keys and issuers; every TX2 golden of the
// writer passing; and the lot through the server, as the window consults it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/Http.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/fake_edoc/Verificacao.h"
#include "testing/fake_edoc/NotaExemplo.h"

namespace {

using fake_edoc::Recusa;
using namespace fake_edoc_testes;

std::string Le(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Caso {
    const char* nome;
    std::function<std::string()> texto;
    const char* cstat;  // "" : authorised
};

TEST(VerificacaoNFe, EachBrokenRuleIsAnsweredWithTheAuthoritysCode) {
    const std::vector<Caso> casos = {
        {"complete note", [] { return kNota; }, ""},
        // required fields of each group
        {"ide without the town of the fact", [] { return Troca(kNota, "CMUNFG_B12=", ""); }, "225"},
        {"ide with an issue time and no date", [] { return Troca(kNota, "DHEMI_B09=", "DHEMI_B09=T-03:00"); }, "225"},
        {"emit without a street", [] { return Troca(kNota, "XLGR_C06=", ""); }, "225"},
        {"dest without an address", [] { return Troca(Troca(kNota, "XLGR_E06=", ""), "NRO_E07=", ""); }, "225"},
        {"dest without any document", [] { return Troca(kNota, "CNPJ_E02=", ""); }, "225"},
        {"item without a description", [] { return Troca(kNota, "XPROD_I04=", "", 2); }, "225"},
        {"item without a CFOP", [] { return Troca(kNota, "CFOP_I08=", ""); }, "225"},
        {"item without ICMS", [] { return Troca(kNota, "CST_N12=", ""); }, "225"},
        {"ICMS 00 without its rate", [] { return Troca(kNota, "PICMS_N16=", ""); }, "225"},
        {"item without COFINS", [] { return Troca(kNota, "CST_S06=", "", 2); }, "225"},
        {"total without the note's value", [] { return Troca(kNota, "VNF_W16=", ""); }, "225"},
        {"total without the products", [] { return Troca(kNota, "VPROD_W07=", ""); }, "225"},
        {"no IPI total: zero", [] { return Troca(kNota, "VIPI_W12=", ""); }, ""},
        {"no freight total: zero, and the total holds it", [] { return Troca(kNota, "VFRETE_W08=", ""); }, "610"},
        {"a coupon without a recipient",
         [] { return Troca(Troca(Troca(kNota, "MOD_B06=", "MOD_B06=65"), "CNPJ_E02=", ""), "XLGR_E06=", ""); }, ""},
        {"a coupon's recipient with a wrong CPF",
         [] { return Troca(Troca(kNota, "MOD_B06=", "MOD_B06=65"), "CNPJ_E02=", "CPF_E03=52998224726"); }, "237"},
        {"transp without the freight modality", [] { return Troca(kNota, "MODFRETE_X02=", ""); }, "225"},
        {"layout 4 without a payment",
         [] { return Troca(Troca(Troca(Troca(kNota, "INCLUIRPARTE=YA", ""), "TPAG_YA02=", ""), "VPAG_YA03=", ""),
                           "SALVARPARTE=YA", ""); },
         "225"},
        {"a note without items",
         [] {
             std::string t = kNota;
             const auto a = t.find("INCLUIRITEM"), b = t.rfind("SALVARITEM\n") + 11;
             return t.erase(a, b - a);
         },
         "225"},
        {"an item never closed", [] { return Troca(kNota, "SALVARITEM", "", 2); }, "225"},
        {"a money value with a comma", [] { return Troca(kNota, "VFRETE_W08=", "VFRETE_W08=120,00"); }, "225"},
        // the sums
        {"products above the items' sum", [] { return Troca(kNota, "VPROD_W07=", "VPROD_W07=33094.56"); }, "564"},
        {"an item left out of the total by its indicator", [] { return Troca(kNota, "INDTOT_I17B=", "INDTOT_I17B=0", 2); },
         "564"},
        {"total without the freight", [] { return Troca(kNota, "VNF_W16=", "VNF_W16=33074.55"); }, "610"},
        {"total without the discount", [] { return Troca(kNota, "VNF_W16=", "VNF_W16=33214.55"); }, "610"},
        {"IPI outside the total", [] { return Troca(kNota, "VIPI_W12=", "VIPI_W12=10.00"); }, "610"},
        {"IPI inside the total",
         [] { return Troca(Troca(kNota, "VIPI_W12=", "VIPI_W12=10.00"), "VNF_W16=", "VNF_W16=33204.55"); }, ""},
        {"relieved ICMS taken off the total",
         [] { return Troca(Troca(kNota, "VST_W06=", "VST_W06=0\nVICMSDESON_W04A=50.00"), "VNF_W16=", "VNF_W16=33144.55"); },
         ""},
        {"relieved ICMS kept in the total", [] { return Troca(kNota, "VST_W06=", "VST_W06=0\nVICMSDESON_W04A=50.00"); },
         ""},
        // check digits
        {"key with a wrong digit",
         [] {
             return Troca(Troca(kNota, "ID_A03=", "ID_A03=NFe50261212345678000195550010000044711000044717"), "CDV_B23=",
                          "CDV_B23=7");
         },
         "253"},
        {"cDV other than the key's", [] { return Troca(kNota, "CDV_B23=", "CDV_B23=7"); }, "253"},
        {"issuer's CNPJ with a wrong digit", [] { return Troca(kNota, "CNPJ_C02=", "CNPJ_C02=12345678000194"); }, "207"},
        {"recipient's CNPJ with a wrong digit", [] { return Troca(kNota, "CNPJ_E02=", "CNPJ_E02=98765432000110"); },
         "208"},
        {"recipient's CNPJ blank", [] { return Troca(kNota, "CNPJ_E02=", "CNPJ_E02="); }, "208"},
        {"recipient's CNPJ of one digit repeated", [] { return Troca(kNota, "CNPJ_E02=", "CNPJ_E02=11111111111111"); },
         "208"},
        {"recipient a person", [] { return Troca(kNota, "CNPJ_E02=", "CPF_E03=52998224725"); }, ""},
        {"recipient's CPF with a wrong digit", [] { return Troca(kNota, "CNPJ_E02=", "CPF_E03=52998224726"); }, "237"},
        {"foreign recipient", [] { return Troca(kNota, "CNPJ_E02=", "CNPJ_E02=\nIDESTRANGEIRO_E03A=A1234567"); }, ""},
        // items
        {"NCM of seven digits", [] { return Troca(kNota, "NCM_I05=", "NCM_I05=0201300", 2); }, "777"},
        {"entry CFOP on an outgoing note", [] { return Troca(kNota, "CFOP_I08=", "CFOP_I08=2101", 2); }, "518"},
        {"outgoing CFOP on an entry note", [] { return Troca(kNota, "TPNF_B11=", "TPNF_B11=0"); }, "519"},
        {"export CFOP", [] { return Troca(kNota, "CFOP_I08=", "CFOP_I08=7101"); }, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto recusa = fake_edoc::VerificaNFe(c.texto());
        if (std::string(c.cstat).empty()) {
            EXPECT_FALSE(recusa) << recusa->cstat << " " << recusa->detalhe;
            continue;
        }
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->cstat, c.cstat) << recusa->detalhe;
        EXPECT_EQ(recusa->situacao, "REJEITADA");
        EXPECT_EQ(recusa->motivo.rfind("Rejeição: ", 0), 0u) << recusa->motivo;
    }
}

TEST(VerificacaoNFe, TheAuthoritysTextsAndAnyTextWithoutThrowing) {
    EXPECT_EQ(fake_edoc::TextoDoCodigo("564"), "Rejeição: Total do Produto / Serviço difere do somatório dos itens");
    EXPECT_EQ(fake_edoc::TextoDoCodigo("610"),
              "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
    EXPECT_EQ(fake_edoc::TextoDoCodigo("539", "K", "R"),
              "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe:K][nRec:R]");
    EXPECT_EQ(fake_edoc::RecusaDoCodigo("302").situacao, "DENEGADA");
    EXPECT_EQ(fake_edoc::TextoDoCodigo("999"), "");
    // Nothing that arrives makes the reader throw: it refuses what is no note.
    const std::vector<std::string> lixo = {"", "INCLUIR", "SALVAR\nINCLUIR", "INCLUIR\n=\nSALVAR",
                                           "INCLUIR\nSALVARPARTE=YA\nSALVAR", std::string(3, '\0'),
                                           "INCLUIR\nDHEMI_B09=9999-99-99T99:99:99-99:99\nSALVAR",
                                           kNota.substr(0, kNota.size() / 2)};
    for (const std::string& t : lixo) {
        SCOPED_TRACE(t);
        auto r = fake_edoc::VerificaNFe(t);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->cstat, "225");
    }
    EXPECT_TRUE(fake_edoc::VerificaCTe("lixo\nID_3=CTe"));
    EXPECT_TRUE(fake_edoc::VerificaMDFe(""));
}

TEST(VerificacaoTransporte, KeyDigitAndIssuerOfCTeAndMDFe) {
    const std::string cte = "incluirCTe\nID_3=CTe50261211222333000181570010000008121000008125\nCDV_16=5\n"
                            "CNPJ_95=11222333000181\nCNPJ_112=12345678000195\nsalvarCTe\n";
    EXPECT_FALSE(fake_edoc::VerificaCTe(cte));
    EXPECT_EQ(fake_edoc::VerificaCTe(Troca("\n" + cte, "ID_3=", "ID_3=CTe50261211222333000181570010000008121000008124"))
                  ->cstat,
              "253");
    EXPECT_EQ(fake_edoc::VerificaCTe(Troca("\n" + cte, "CDV_16=", "CDV_16=4"))->cstat, "253");
    EXPECT_EQ(fake_edoc::VerificaCTe(Troca("\n" + cte, "CNPJ_95=", "CNPJ_95=11222333000144"))->cstat, "207");
    EXPECT_EQ(fake_edoc::VerificaCTe(Troca("\n" + cte, "CNPJ_95=", ""))->cstat, "225");

    const std::string mdfe = "incluirenviMDFe\nidLote=31\nID_3=MDFe50261211222333000181580010000004571000004573\n"
                             "CDV_12=3\nCNPJ_26=11222333000181\nsalvarenviMDFe\n";
    EXPECT_FALSE(fake_edoc::VerificaMDFe(mdfe));
    EXPECT_EQ(fake_edoc::VerificaMDFe(Troca("\n" + mdfe, "ID_3=", "ID_3=MDFe50261211222333000144580010000004571000004573"))
                  ->cstat,
              "253");
    EXPECT_EQ(fake_edoc::VerificaMDFe(Troca("\n" + mdfe, "CNPJ_26=", "CNPJ_26=11222333000182"))->cstat, "207");
}

// What the writer writes is what the authority takes: every golden of an NF-e (and of a
// coupon, which may go as one), CT-e and MDF-e passes.
TEST(VerificacaoGoldens, EveryTX2GoldenOfTheWriterPasses) {
    int nfe = 0, cte = 0, mdfe = 0;
    for (const auto& e : std::filesystem::directory_iterator(KORVA_TX2_GOLDENS)) {
        const std::string nome = e.path().filename().string();
        const std::string texto = Le(e.path());
        SCOPED_TRACE(nome);
        std::optional<Recusa> r;
        if (nome.rfind("nota_", 0) == 0 || nome.rfind("nfce_", 0) == 0) {
            r = fake_edoc::VerificaNFe(texto);
            ++nfe;
        } else if (nome.rfind("cte_", 0) == 0) {
            r = fake_edoc::VerificaCTe(texto);
            ++cte;
        } else if (nome.rfind("mdfe", 0) == 0) {
            r = fake_edoc::VerificaMDFe(texto);
            ++mdfe;
        }
        EXPECT_FALSE(r) << r->cstat << " " << r->motivo << " (" << r->detalhe << ")";
    }
    EXPECT_GE(nfe, 8);
    EXPECT_GE(cte, 3);
    EXPECT_GE(mdfe, 1);
}

// The server: a lot of notes, each answered on the lot's consult as the real server relays
// the authority's answer.
class ServidorVerifica : public ::testing::Test {
protected:
    ServidorVerifica() {
        cliente_.DefineCabecalhos({"Cookie: ManagerAPIWeb=cnpj=12345678000195&grupo=g&usuario=u&senha=s;"});
    }
    std::string Envia(const std::string& lote, const std::vector<std::string>& notas) {
        std::string texto = "NumLote=" + lote + "\r\nFormato=tx2\r\n";
        for (const std::string& n : notas) texto += n;
        std::string corpo = "arquivo=";
        for (unsigned char c : texto) {
            char b[4];
            std::snprintf(b, sizeof b, "%%%02X", c);
            corpo += std::isalnum(c) ? std::string(1, char(c)) : std::string(b);
        }
        return cliente_.Post(Base() + "/ManagerAPIWeb/nfe/envia", corpo).corpo;
    }
    // The consult line of the key in the lot's consult, split at "|".
    std::vector<std::string> Linha(const std::string& lote, const std::string& chave) {
        const std::string corpo =
            cliente_.Get(Base() + "/ManagerAPIWeb/nfe/consulta?Campos=nprotenvio,chave,cstat,xmotivo,situacao&Filtro=lote=" +
                         lote)
                .corpo;
        for (std::size_t p = 0, fim; p < corpo.size(); p = fim + 2) {
            fim = corpo.find("\r\n", p);
            if (fim == std::string::npos) fim = corpo.size();
            std::vector<std::string> campos;
            std::string linha = corpo.substr(p, fim - p);
            for (std::size_t a = 0, b; a <= linha.size(); a = b + 1) {
                b = linha.find('|', a);
                if (b == std::string::npos) b = linha.size();
                campos.push_back(linha.substr(a, b - a));
            }
            if (campos.size() > 4 && campos[1] == chave) return campos;
        }
        return {};
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(fake_.Porta()); }

    fake_edoc::FakeEdoc fake_;
    net::ClienteHttp cliente_;
};

TEST_F(ServidorVerifica, ARejectedNoteComesBackWithItsCodeAndTextAndNoProtocol) {
    const std::string errada = Troca(Nota4472(), "VPROD_W07=", "VPROD_W07=33000.00");
    EXPECT_EQ(Envia("7", {kNota, errada}), "7");
    auto autorizada = Linha("7", kChave4471);
    ASSERT_FALSE(autorizada.empty());
    EXPECT_FALSE(autorizada[0].empty());
    EXPECT_EQ(autorizada[2], "100");
    EXPECT_EQ(autorizada[4], "AUTORIZADA");
    auto rejeitada = Linha("7", kChave4472);
    ASSERT_FALSE(rejeitada.empty());
    EXPECT_EQ(rejeitada[0], "");
    EXPECT_EQ(rejeitada[2], "564");
    EXPECT_EQ(rejeitada[3], "Rejeição: Total do Produto / Serviço difere do somatório dos itens");
    EXPECT_EQ(rejeitada[4], "REJEITADA");
    EXPECT_NE(fake_.BuscaDocumento(kChave4472)->detalhe.find("33000.00"), std::string::npos);
    // Corrected and sent again, it goes through.
    Envia("8", {Nota4472()});
    EXPECT_EQ(Linha("8", kChave4472).at(4), "AUTORIZADA");
}

TEST_F(ServidorVerifica, ANumberAuthorisedUnderAnotherKeyIsADuplicate) {
    Envia("1", {kNota});
    ASSERT_EQ(Linha("1", kChave4471).at(4), "AUTORIZADA");
    const std::string outra = Troca(Troca(Troca(kNota, "ID_A03=", "ID_A03=NFe" + kOutraChave4471), "CDV_B23=", "CDV_B23=7"),
                                    "CNF_B03=", "CNF_B03=00009999");
    Envia("2", {outra, Nota4472()});
    auto linha = Linha("2", kOutraChave4471);
    ASSERT_FALSE(linha.empty());
    EXPECT_EQ(linha[2], "539");
    EXPECT_EQ(linha[3].rfind("Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso [chNFe:" + kChave4471 + "]", 0),
              0u)
        << linha[3];
    EXPECT_EQ(linha[4], "REJEITADA");
    // Another number of the same lot is no duplicate; the same key sent again is no other key.
    EXPECT_EQ(Linha("2", kChave4472).at(4), "AUTORIZADA");
    Envia("3", {kNota});
    EXPECT_EQ(Linha("3", kChave4471).at(4), "AUTORIZADA");
}

TEST_F(ServidorVerifica, ANumberNamedBySessionPlaysItsRoadOnce) {
    fake_.DefineDesfechoNumero("4471", *fake_edoc::FakeEdoc::DesfechoDoCodigo("301"));
    fake_.DefineDesfechoNumero("000004472", fake_edoc::FakeEdoc::DesfechoDuplicidade());
    Envia("5", {kNota, Nota4472()});
    auto denegada = Linha("5", kChave4471);
    EXPECT_EQ(denegada.at(2), "301");
    EXPECT_EQ(denegada.at(3), "Uso Denegado: Irregularidade fiscal do emitente");
    EXPECT_EQ(denegada.at(4), "DENEGADA");
    auto duplicada = Linha("5", kChave4472);
    EXPECT_EQ(duplicada.at(2), "204");
    EXPECT_NE(duplicada.at(3).find("Duplicidade de NF-e"), std::string::npos);
    // Once: the note sent again is the authority's to judge.
    Envia("6", {Nota4472()});
    EXPECT_EQ(Linha("6", kChave4472).at(4), "AUTORIZADA");
    EXPECT_FALSE(fake_edoc::FakeEdoc::DesfechoDoCodigo("100"));
}

}  // namespace
