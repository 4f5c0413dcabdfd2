/*
 * Runs one query and lays each of its rows out as a fuel order in a single detail band, then
 * prints or previews the result. The bound fields and the band's hook read the same open query, so
 * the report follows the query's current row. Query, report, elements and hook live inside the one
 * function, and the report has to be finished with before it returns.
 */
#include "edoc/reports/AbastecimentoViagem.h"

#include <memory>

#include "edoc/reports/AbastecimentoViagem.sql.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/print/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"

namespace pr = print::report;

bool ImprimeAbastecimentoViagem(bool imprimir, print::PrintSink* sink) {
    // No parameter is set: the orders come from key list 5, which the caller fills beforehand.
    auto q = NovaQuery(AbastecimentoViagem_sql::Q_CTE_Viagem_Abastecimento);
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("Não foi Encontrado Dados para a Impressão!", ui::mtWarning, {ui::mbOK});
        return false;
    }
    pr::Report r;
    r.SetTitle("Ordem de Abastecimento");
    r.SetDataSet(q.get());
    pr::Band& d = r.Detail();
    // The divider at 59 leaves 3 mm before the next order's band.
    d.SetHeight(62);
    auto rotulo = [&d](const std::string& texto, double x, double y, double w, bool negrito = false,
                       double tamanho = 9) -> pr::Label& {
        auto& l = d.Add<pr::Label>();
        l.SetCaption(texto);
        l.SetBounds(x, y, w, 5);
        l.Font().bold = negrito;
        l.Font().size = tamanho;
        return l;
    };
    auto campo = [&d, &q](const std::string& nome, double x, double y, double w, bool negrito = false,
                          double tamanho = 9) -> pr::DBText& {
        auto& t = d.Add<pr::DBText>();
        t.SetDataSet(q.get());
        t.SetDataField(nome);
        t.SetBounds(x, y, w, 5);
        t.SetClipped(true);
        t.Font().bold = negrito;
        t.Font().size = tamanho;
        return t;
    };
    auto& logo = d.Add<pr::Image>();
    logo.SetBounds(0, 0, 30, 18);
    campo("NOME_EMITENTE", 34, 0, 156, true, 11);
    campo("P_CNPJ_INSCRICAO_EMITENTE", 34, 6, 74, false, 8);
    campo("P_ENDERECO_EMITENTE", 34, 11, 156);
    campo("P_FONE_EMITENTE", 34, 16, 80);
    rotulo("ORDEM DE ABASTECIMENTO Nº", 110, 6, 62, true, 10).SetAlignment(pr::Align::Right);
    campo("CODIGO_ORDEM_ABASTECIMENTO", 174, 6, 16, true, 10);
    rotulo("Posto:", 0, 23, 20, true);
    campo("NOME_FORNECEDOR", 20, 23, 110);
    campo("CIDADE_UF_FORNECEDOR", 132, 23, 58);
    rotulo("Placa:", 0, 29, 20, true);
    campo("PLACA", 20, 29, 30);
    campo("DESC_NOME_MOTORISTA", 52, 29, 90);
    campo("DESC_CPF_MOTORISTA", 144, 29, 46);
    rotulo("Quantidade:", 0, 35, 22, true);
    campo("QUANTIDADE", 22, 35, 80, true);
    rotulo("Data:", 120, 35, 12, true);
    campo("DATA", 132, 35, 30).SetDisplayFormat("dd/mm/yyyy");
    auto& assinatura = d.Add<pr::Shape>();
    assinatura.SetBounds(110, 50, 80, 0);
    campo("NOME_GESTOR", 110, 51, 80);
    rotulo("Responsável", 0, 51, 40);
    auto& divisoria = d.Add<pr::Shape>();
    divisoria.SetBounds(0, 59, 190, 0);
    divisoria.SetPenWidth(0.8);

    // Raised before the logo is read, so an empty or failing logo is tried once and not again for
    // each order.
    bool logoCarregado = false;
    // Runs ahead of each order's block. The divider goes by the record number: orders 1 and 3 show
    // it, order 2 hides it.
    d.BeforePrint = [&](pr::Band&) {
        if (!logoCarregado && logo.Visible()) {
            logoCarregado = true;
            try {
                if (auto l = LogotipoEmpresa(); l && !l->Empty())
                    logo.SetPicture(std::string(l->Bytes.begin(), l->Bytes.end()));
            } catch (...) {
                // The order prints without the logo.
            }
        }
        // Every other order from the first is closed by the divider.
        divisoria.SetVisible(q->RecNo() % 2 == 1);
    };
    if (imprimir) r.Print(sink);
    else MostraPreview(&r);
    // True tells that there were orders to lay out, not that a page came out of the printer.
    return true;
}
