/*
 * Checks a CT-e's vehicles and ICMS fields before it is sent, reading them through the queries
 * that carry the TX2 field names. Each fault goes to the log and the check carries on, so one run
 * shows them all; the result is false as soon as one was found.
 */
#include "edoc/cte/ValidacaoCTe.h"

#include <memory>

#include "edoc/tx2/U_eDocTX2CTe.sql.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace edoc::cte {

namespace {

// A field the query does not have, a null and a text of blanks all come back empty, so the callers
// need a single test.
std::string CampoValidacao(const db::DataSet& q, const char* nome) {
    const db::Field* f = q.FieldByName(nome);
    return f && !f->IsNull() ? core::Trim(f->AsString()) : std::string();
}

}  // namespace

// An absent state is accepted. "MG" is found at index 2, an even one, and passes; "PM" is found at
// 1 and is refused.
bool ValidarUF(const std::string& uf) {
    if (uf.empty()) return true;
    // The codes must stay in pairs without separators. The search stops at the first match, so a
    // code added at the end must not already appear across two earlier ones.
    static const std::string kEstados = "SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO";
    const auto p = kEstados.find(core::UpperCase(uf));
    // Codes sit at odd positions counting from 1: "PM" across two codes is not one.
    return p != std::string::npos && p % 2 == 0;
}

bool ValidarTagsCTe(const std::string& rotulo, std::int64_t id_cte,
                    const std::function<void(const std::string&, ui::TColor)>& log) {
    bool ok = true;
    // The blank line goes out only before the first fault, while `ok` is still true, and sets this
    // CT-e's block apart. Without a log the faults still count.
    auto falha = [&](const std::string& texto) {
        if (ok && log) log("", ui::clRed);
        ok = false;
        if (log) log("ERRO TAG CTe " + rotulo + texto, ui::clRed);
    };
    const std::string id = std::to_string(id_cte);

    auto veiculos = NovaQuery(U_eDocTX2CTe_sql::Q_TagsCTeVeiculo);
    veiculos->ParamByName("ID_CTE")->SetAsString(id);
    veiculos->Open();
    if (veiculos->IsEmpty() && log) log("ERRO CTE: " + rotulo + ". É necessário informar um veículo.", ui::clBlack);
    for (veiculos->First(); !veiculos->Eof(); veiculos->Next()) {
        std::string placa = CampoValidacao(*veiculos, "PLACA_334");
        // The plate only names the vehicle in the messages; the second field stands in when the
        // first is empty.
        if (placa.empty()) placa = CampoValidacao(*veiculos, "XTEXTO_90");
        // Counts characters, not kilograms: "999999" passes and "1000000" is refused.
        if (CampoValidacao(*veiculos, "CAPKG_336").size() > 6)
            falha(".O campo Capacidade (KG) do Veículo " + placa + " ultrapassou 6 caracteres.");
        if (!ValidarUF(CampoValidacao(*veiculos, "UF_342")))
            falha(".O campo UF Placa do Veículo " + placa + " está incorreto.");
        if (!ValidarUF(CampoValidacao(*veiculos, "UF_349")))
            falha(".O campo UF do Proprietário do Veículo " + placa + " está incorreto.");
    }

    auto cte = NovaQuery(U_eDocTX2CTe_sql::Q_TagsCTe);
    cte->ParamByName("ID_CTE")->SetAsString(id);
    cte->ParamByName("HASHCSRT")->SetAsString("");
    cte->Open();
    // Without a row there are no ICMS fields to check, and the vehicles' result stands.
    if (cte->IsEmpty()) return ok;
    const std::string base = ".O campo Base de Cálculo ICMS deverá ser preenchido.";
    const std::string aliquota = ".O campo Alíquota ICMS deverá ser preenchido.";
    const std::string valor = ".O campo Valor Imposto ICMS deverá ser preenchido.";
    auto vazio = [&](const char* campo) { return CampoValidacao(*cte, campo).empty(); };
    // Each of the three tax groups is checked only when its CST is filled, independently of the
    // others.
    if (!vazio("CST_609")) {
        if (vazio("VBC_610")) falha(base);
        if (vazio("PICMS_611")) falha(aliquota);
        if (vazio("VICMS_612")) falha(valor);
    }
    if (!vazio("CST_613")) {
        // A reduction of "0.00" counts as missing; the comparison is on the text, so it depends on
        // the query's two decimals.
        if (vazio("PREDBC_614") || CampoValidacao(*cte, "PREDBC_614") == "0.00")
            falha(".O campo Alíquota Redução ICMS deverá ser preenchido.");
        if (vazio("VBC_615")) falha(base);
        if (vazio("PICMS_616")) falha(aliquota);
        if (vazio("VICMS_617")) falha(valor);
    }
    if (!vazio("CST_619")) {
        if (vazio("VBCSTRET_620")) falha(base);
        if (vazio("VICMSSTRET_621")) falha(valor);
        if (vazio("PICMSSTRET_622")) falha(aliquota);
    }
    return ok;
}

}  // namespace edoc::cte
