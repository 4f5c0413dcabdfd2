/*
 * Builds the RPS text of a service invoice as a list of TX2 lines and stores it on the note.
 * gerarNFSe first asks dadosImpressaoNFSe for the print data, in which valorPorExtenso spells out
 * the total, and hands it as a parameter to the statement that reads the tags. cidadeNFSe then
 * decides between the standard layout and Pedralva's, which adds invoice and service blocks after
 * the RPS. Lines come out in the order they are added, so gravarTX2NFe must stay the last step.
 */
#include "edoc/tx2/TX2NFSe.h"
#include "edoc/tx2/Comum.h"

#include <array>
#include <memory>
#include <vector>

#include "edoc/tx2/U_eDocTX2NFSe.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace edoc::tx2 {

namespace {

using QueryPtr = std::unique_ptr<db::Query>;

// Opens a statement of the writer; DADOS_IMPRESSAO is bound null when `dados` is empty.
QueryPtr AbreNFSe(const std::vector<std::string>& sql, std::int64_t id, const std::string* dados = nullptr) {
    QueryPtr q = NovaQuery(sql);
    // Both parameters are looked up before binding, so one helper serves statements that lack
    // either of them.
    if (db::Param* p = q->Params().FindParam("ID_NOTA_FISCAL")) p->SetAsInteger(id);
    if (db::Param* p = q->Params().FindParam("DADOS_IMPRESSAO")) {
        if (dados && !dados->empty())
            p->SetAsString(*dados);
        else
            p->SetValue(db::Value());
    }
    q->Open();
    return q;
}

// 0..999 in words; `e` joins the parts as Portuguese does ("cento e vinte e um").
std::string Centena(int n) {
    static const std::array<const char*, 20> unidades = {
        "",      "um",    "dois",    "três",     "quatro",   "cinco",     "seis",
        "sete",  "oito",  "nove",    "dez",      "onze",     "doze",      "treze",
        "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const std::array<const char*, 10> dezenas = {"",         "",         "vinte",   "trinta",
                                                        "quarenta", "cinquenta", "sessenta", "setenta",
                                                        "oitenta",  "noventa"};
    static const std::array<const char*, 10> centenas = {"",           "cento",      "duzentos",
                                                         "trezentos",  "quatrocentos", "quinhentos",
                                                         "seiscentos", "setecentos", "oitocentos",
                                                         "novecentos"};
    // Exactly 100 is "cem"; the table's "cento" is just for 101 to 199.
    if (n == 100) return "cem";
    std::string s;
    // Skips empty parts, so the "" entries of the tables leave no stray " e ": 120 gives "cento e
    // vinte".
    auto junta = [&s](const std::string& parte) {
        if (parte.empty()) return;
        if (!s.empty()) s += " e ";
        s += parte;
    };
    junta(centenas[static_cast<std::size_t>(n / 100)]);
    const int resto = n % 100;
    // Below 20 a single word covers both digits; from 20 on, tens and units are looked up apart.
    if (resto < 20) {
        junta(unidades[static_cast<std::size_t>(resto)]);
    } else {
        junta(dezenas[static_cast<std::size_t>(resto / 10)]);
        junta(unidades[static_cast<std::size_t>(resto % 10)]);
    }
    return s;
}

// Walks the three-digit groups from billions down to units. n must be non-negative and below
// 10^12, since Centena takes at most 999 per group.
std::string Inteiro(long long n) {
    if (n == 0) return "zero";
    struct Grupo {
        long long divisor;
        const char* singular;
        const char* plural;
    };
    static const std::array<Grupo, 4> grupos = {Grupo{1000000000LL, "bilhão", "bilhões"},
                                                Grupo{1000000LL, "milhão", "milhões"}, Grupo{1000LL, "mil", "mil"},
                                                Grupo{1LL, "", ""}};
    std::string s;
    for (const Grupo& g : grupos) {
        const int parte = static_cast<int>(n / g.divisor);
        // n is cut to the remainder before the joiner is chosen, so n == 0 there means that no
        // later group will be written. With 1234, "mil" leaves 234, which is neither below 100 nor
        // round: "mil, duzentos e trinta e quatro".
        n %= g.divisor;
        if (parte == 0) continue;
        // The last group joins with "e" when it is a round hundred or below a hundred
        // ("dois mil e quinze", "dois milhões e trezentos mil"), else with a comma.
        if (!s.empty()) s += (n == 0 && (parte < 100 || parte % 100 == 0)) ? " e " : ", ";
        if (g.divisor == 1)
            s += Centena(parte);
        else if (parte == 1 && g.divisor == 1000)
            s += g.singular;  // "mil reais", not "um mil reais"
        else
            s += Centena(parte) + " " + (parte == 1 ? g.singular : g.plural);
    }
    return s;
}

}  // namespace

std::string valorPorExtenso(const std::string& valor) {
    const std::string v = core::Trim(valor);
    const auto ponto = v.find('.');
    const long long reais = std::stoll(ponto == std::string::npos ? v : v.substr(0, ponto));
    // The padding makes "5" read as 50 cents and an empty fraction as 0; digits after the second
    // are dropped, not rounded.
    std::string fracao = ponto == std::string::npos ? std::string("00") : v.substr(ponto + 1) + "00";
    const int centavos = std::stoi(fracao.substr(0, 2));
    std::string s;
    if (reais > 0) {
        s = Inteiro(reais);
        // "um milhão de reais", "dois mil reais"
        if (reais % 1000000 == 0) s += " de";
        s += reais == 1 ? " real" : " reais";
    }
    if (centavos > 0) {
        if (!s.empty()) s += " e ";
        s += Centena(centavos) + (centavos == 1 ? " centavo" : " centavos");
    }
    return s.empty() ? "zero reais" : s;
}

std::string cidadeNFSe(std::int64_t id_nota) {
    QueryPtr q = AbreNFSe(U_eDocTX2NFSe_sql::Q_CidadeNFSe, id_nota);
    return q->IsEmpty() ? std::string() : Texto(*q, "CIDADE");
}

// The result goes into the DADOS_IMPRESSAO parameter of the tags statement, where an empty text is
// bound as null.
std::string dadosImpressaoNFSe(std::int64_t id_nota) {
    QueryPtr q = AbreNFSe(U_eDocTX2NFSe_sql::Q_DadosImpressaoNFSe, id_nota);
    if (q->IsEmpty() || core::StrToIntDef(Texto(*q, "TITULOS"), 0) == 0) return {};
    const std::string total = Texto(*q, "VALOR_TOTAL");
    // One title shows its due date; with several no single date holds, so the field says
    // "Parcelado".
    const bool uma = core::StrToIntDef(Texto(*q, "TITULOS"), 0) == 1;
    return "NumeroFatura=" + Texto(*q, "NUMERO_FATURA") + "|ValorTotalLiquido=" + total +
           "|DataVencimentoFatura=" + (uma ? Texto(*q, "DATA_VENCIMENTO") : std::string("Parcelado")) +
           "|PrestacaoServ=xxxxx" + "|ValorExtenso=" + core::Trim(valorPorExtenso(total)) +
           "|EndCobranca=" + Texto(*q, "END_COBRANCA");
}

void gerarNFSe(TNFe& nfse, const ContextoTX2& contexto) {
    // A new list replaces whatever an earlier run left in the record, so lines never pile up.
    nfse.NFe = std::make_shared<core::StringList>();
    core::StringList& lista = *nfse.NFe;
    lista.Add("INCLUIRRPS");
    const std::string dados = dadosImpressaoNFSe(nfse.id_nota);
    const auto impressora = [&] {
        if (!contexto.impressoraEdoc.empty()) lista.Add("IMPRESSORA=" + contexto.impressoraEdoc);
    };

    // An unknown town comes back empty and so takes the standard layout.
    if (cidadeNFSe(nfse.id_nota) != kCidadePedralva) {
        QueryPtr q = AbreNFSe(U_eDocTX2NFSe_sql::Q_TagsNFSe, nfse.id_nota, &dados);
        if (!q->IsEmpty()) escreverCamposTX2(lista, *q);
        impressora();
        if (contexto.adicionarEmail) contexto.adicionarEmail(nfse);
        lista.Add("SALVARRPS");
    } else {
        QueryPtr q = AbreNFSe(U_eDocTX2NFSe_sql::Q_TagsNFSePedralva, nfse.id_nota, &dados);
        if (!q->IsEmpty()) escreverCamposTX2(lista, *q);
        impressora();
        lista.Add("SALVARRPS");
        // A single title is the note's own due date: only instalments get invoice blocks.
        QueryPtr faturas = AbreNFSe(U_eDocTX2NFSe_sql::Q_FaturaNFSe, nfse.id_nota);
        // CONT is read from the first row, and only after the empty check.
        if (!faturas->IsEmpty() && core::StrToIntDef(Texto(*faturas, "CONT"), 0) > 1) {
            for (faturas->First(); !faturas->Eof(); faturas->Next()) {
                lista.Add("INCLUIRFATURA");
                lista.Add("NumFatura=" + Texto(*faturas, "NUMERO_TITULO"));
                lista.Add("VencimentoFatura=" + Texto(*faturas, "DATA_VENCIMENTO"));
                lista.Add("ValorFatura=" + Texto(*faturas, "VALOR"));
                lista.Add("SALVARFATURA");
            }
        }
        // Without items the loop doesn't run and no service block is written.
        QueryPtr itens = AbreNFSe(U_eDocTX2NFSe_sql::Q_ItensNFSePedralva, nfse.id_nota);
        for (itens->First(); !itens->Eof(); itens->Next()) {
            lista.Add("INCLUIRSERVICO");
            escreverCamposTX2(lista, *itens);
            lista.Add("SALVARSERVICO");
        }
        // Here the e-mail lines follow the service blocks, while the standard layout has them
        // before "SALVARRPS".
        if (contexto.adicionarEmail) contexto.adicionarEmail(nfse);
    }
    // An exception in any step above leaves before this call, so a half-built text is not stored.
    gravarTX2NFe(nfse);
}

}  // namespace edoc::tx2
