// The item events of the invoice form: the check every item post goes through, the work
// after it (the item written at once, the header's values and the automatic tax lines made
// again), the selection of all items, deleting an item with what hangs on it, the header
// values spread over the items again, the rounding rest, the field locks and the page
// changes that load what a page shows.
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/invoice/BoletinsNota.h"
#include "purchasing/invoice/ConferenciaNota.h"
#include "purchasing/invoice/ConferenciaPaginas.h"
#include "purchasing/invoice/ContratosNota.h"
#include "purchasing/invoice/DadosImportacaoNota.h"
#include "purchasing/invoice/DistribuicaoFinanceira.h"
#include "purchasing/invoice/EventosItensNota.sql.h"
#include "purchasing/invoice/GravaCache.h"
#include "purchasing/invoice/HistoricoEquipamentoNota.h"
#include "purchasing/invoice/ItensNotaEntrada.h"
#include "purchasing/invoice/TributosNota.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchasing/invoice/VencimentosNota.h"
#include "purchasing/items/ConsultasNotaItem.h"
#include "purchasing/items/PatrimonioGradesItem.h"
#include "purchasing/items/PatrimonioItem.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchasing/items/ValidacoesImpostoItem.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

namespace eventos_sql = EventosItensNota_sql;

namespace {

using compras::ChaveDoCampo;
using compras::NumeroDoCampo;
using compras::ParametroNumero;

void ParamChaveItem(db::Query* q, const char* nome, std::int64_t v) { q->ParamByName(nome)->SetAsInteger(v); }

// A field's value before this edit, read as a number (-1 when it had none).
double ValorAntigo(db::Field* f) {
    const db::Value antes = f->OldValue();
    return antes.IsInteger() ? double(antes.Integer())
           : antes.IsFloat() ? antes.Float()
           : antes.IsText()  ? core::StrToFloatDef(antes.Text(), 0)
                             : -1;
}

// True when the post only records a tick of the selection column.
bool SoSelecao(db::DataSet* d) {
    db::Field* sel = d->FindField("SELECIONADO");
    return sel && !sel->IsNull() && sel->AsFloat() != ValorAntigo(sel);
}

// A refusal of the item check: the message (an error for the multi CT-e import), the focus
// where the clerk mends it, and the post ends without a word more.
[[noreturn]] void RecusaItem(const std::string& texto, ui::TMsgDlgType tipo = ui::mtError,
                             ui::WinControl* foco = nullptr, bool multi = true) {
    if (multi && compras::ImportacaoMultiCTe) throw core::Exception(TF_Nota_Entrada_Detalhe_Novo::kMultiCTeInconsistente);
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    if (foco && foco->Showing() && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

// An installation setting as a number; 0 when it is not set.
double Configuracao(const char* coluna) {
    const Variant v = LeConfiguracao(coluna);
    return v.IsNull() || v.IsEmpty() ? 0 : v.AsFloat();
}

// Runs one statement of this unit with the invoice key bound under the given name.
void ExecNota(const std::vector<std::string>& texto, const char* nome, std::int64_t nota) {
    auto q = NovaQuery(texto);
    ParamChaveItem(q.get(), nome, nota);
    q->ExecSQL();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Before post

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforePost(db::DataSet* DataSet) {
    // 1. A tick only marks the row; an item without material has nothing to check.
    if (vSelecao || SoSelecao(DataSet) || DataSet->FieldByName("CODIGO_MATERIAL")->IsNull()) return;
    auto c = [DataSet](const char* nome) { return DataSet->FieldByName(nome); };
    auto opcional = [DataSet](const char* nome) { return DataSet->FindField(nome); };
    TF_Nota_Entrada_Detalhe_Item_Novo* i = F_Item;
    db::Query* categoria = i ? i->Q_Categoria : nullptr;
    auto doCategoria = [categoria](const char* campo) {
        return categoria && categoria->Active() && !categoria->IsEmpty() ? NumeroDoCampo(categoria->FindField(campo))
                                                                         : 0;
    };
    // 2. Stock needs a quantity, unless the invoice complements another or transfers ICMS.
    if (NumeroDoCampo(c("QUANTIDADE_UND")) <= 0 &&
        (Estoque != 0 || obriga_ordem_compra != 0 || contrato_despesa != 0) && doCategoria("NOTA_COMPLEMENTO") == 0 &&
        doCategoria("NOTA_TRANSFERENCIA_ICMS") == 0)
        RecusaItem(
            "Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra ou o fator de "
            "conversão(Cadastro do Material) da unidade de medida informada!",
            ui::mtError, i ? i->DBEdit13 : nullptr);
    // 3. The Brazilian tax codes, for a Brazilian invoice only (55 here, 1058 in the BACEN table).
    if (const std::int64_t pais = Campo("CODIGO_PAIS")->AsInteger(); pais == 55 || pais == 1058) {
        const double cfop = NumeroDoCampo(c("CODIGO_NATUREZA_OPERACAO"));
        if (!compras::ImportacaoMultiCTe && !ValidaCFOPEntrada(cfop)) core::Abort();
        const double diferido = NumeroDoCampo(c("ICMS_DIFERIDO"));
        if (diferido > 100)
            RecusaItem("Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!");
        if (diferido < 0)
            RecusaItem("Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!");
        const bool ok =
            ValidaBaseCreditoPisCofins(i ? i->DBText14 : nullptr, cfop, ChaveDoCampo(c("CODIGO_BASE_CREDITO"))) &&
            ValidaTipoCreditoPisCofins(i ? i->DBText15 : nullptr, cfop, ChaveDoCampo(c("CODIGO_TIPO_CREDITO"))) &&
            ValidaSituacaoTributariaICMS(c("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), true, i ? i->DBEdit4 : nullptr,
                                         NFE_transferenciaICMS, i ? i->DBEdit44 : nullptr, nullptr,
                                         Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString(), 0) &&
            ValidaSituacaoTributariaIPI(c("SITUACAO_TRIBUTARIA_IPI")->AsString(), true, i ? i->DBEdit5 : nullptr,
                                        i ? i->DBEdit48 : nullptr, nullptr) &&
            ValidaSituacaoTributariaPisCofins(c("SITUACAO_TRIBUTARIA_PIS")->AsString(), true, i ? i->DBEdit53 : nullptr,
                                              i ? i->DBEdit55 : nullptr, i ? i->DBEdit54 : nullptr,
                                              i ? i->DBEdit56 : nullptr, nullptr, nullptr) &&
            ValidaPisCofinsPessoaFisica(c("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                                        ChaveDoCampo(Campo("CODIGO_FORNECEDOR")));
        if (!ok) core::Abort();
    }
    // 4-5. The CIAP instalments and the item's assets (nothing for an item without asset control).
    if (i) {
        if (!i->Patrimonio->validaSomaParcelaCIAPBem()) core::Abort();
        if (DataSet->State() == db::DataSetState::Edit) i->Patrimonio->atualizaDadosBemPatrimonio();
        else if (DataSet->State() == db::DataSetState::Insert) i->Patrimonio->GerarBem();
    }
    // 6.
    if (db::Field* uf = opcional("UF_DESEMBARACO"); uf && uf->AsString() == "EX") {
        if (i && i->TS_Importacao->GetPageControl()) i->TS_Importacao->GetPageControl()->SetActivePage(i->TS_Importacao);
        RecusaItem("UF do desembaraço deve ser diferente de EX!", ui::mtWarning);
    }
    // 7. The unit cost and the taxes as the codes say, without questions.
    if (i) {
        i->MainTable = Q_Item_Entrada;
        i->Valor_Unitario(i);
        i->verifica_situacao(c("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), c("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                             c("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, false, false, false, false,
                             false, false, false, false);
    }
    // 8. Cost objects where the category or the item asks for a distribution.
    auto cat = NovaQuery(eventos_sql::Q_CategoriaItem);
    ParamChaveItem(cat.get(), "sequencial_categoria_entrada", Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
    cat->Open();
    if ((!cat->IsEmpty() && NumeroDoCampo(cat->FieldByName("objeto_custo_item_nota_entrada")) == 1) ||
        NumeroDoCampo(c("APLICACAO_DIRETA")) == 1) {
        if (!Verifica_RateioItem()) {
            if (DataSet->State() == db::DataSetState::Browse) DataSet->Edit();
            core::Abort();
        }
    }
    // 9. The asset the item is aggregated to, by its code.
    if (db::Field* agregado = opcional("CODIGO_AGREGADO"); agregado && agregado->IsNull()) {
        if (db::Field* d = opcional("DESC_AGREGADO")) d->SetAsString("");
        if (db::Field* id = opcional("ID_AGREGADO")) id->Clear();
    } else if (agregado) {
        auto bem = NovaQuery(eventos_sql::Q_BemAgregado);
        ParamChaveItem(bem.get(), "CODIGO_BEM", agregado->AsInteger());
        ParamChaveItem(bem.get(), "CODIGO_EMPRESA", Campo("CODIGO_EMPRESA")->AsInteger());
        bem->Open();
        if (!bem->IsEmpty()) {
            if (db::Field* d = opcional("DESC_AGREGADO")) d->SetValue(bem->FieldByName("DESCRICAO")->Value());
            if (db::Field* id = opcional("ID_AGREGADO")) id->SetAsInteger(bem->FieldByName("ID_BEM")->AsInteger());
        }
    }
    // 10. An import invoice's item carries its import declaration.
    if (!cat->IsEmpty() && NumeroDoCampo(cat->FieldByName("importacao")) == 1 &&
        !compras::validaDadosImportacao(*DataSet, i))
        core::Abort();
    // 11.
    if (NumeroDoCampo(c("VALOR_UNITARIO")) < 0)
        RecusaItem(
            "O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto do item "
            "não está maior que o Total de Produtos/Serviços!",
            ui::mtWarning);
    // 12.
    BeforePostItemEntrada();
    // 13. An item of a bulletin invoice must be one of the bulletins' materials.
    quebraPeso = 0;
    if (solicita_boletim_ocorrencia == 1) {
        auto bo = NovaQuery(eventos_sql::Q_QuebraPesoBoletim);
        ParamChaveItem(bo.get(), "CODIGO_MATERIAL", ChaveDoCampo(c("CODIGO_MATERIAL")));
        ParamChaveItem(bo.get(), "SEQUENCIAL_NOTA_ENTRADA", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
        bo->Open();
        if (bo->IsEmpty()) RecusaItem("O Material deverá pertencer ao Boletim de Ocorrência selecionado! ");
        quebraPeso = static_cast<int>(NumeroDoCampo(bo->Fields(0)));
    }
    // 14. CIAP.
    if (NumeroDoCampo(c("GERAR_CIAP_BEM")) != 1) {
        c("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(0);
    } else if (i && i->controle_patrimonial == 1) {
        const std::string operacao = i->vOperacaoControlePatrimonial;
        if (operacao == "A" || operacao == "R") {
            c("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(NumeroDoCampo(c("VALOR_BASE_CIAP_BEM")));
        } else if (operacao == "T") {
            if (NumeroDoCampo(c("VALOR_ORIGINAL_CIAP_BEM")) == 0)
                RecusaItem("Por Favor Informe o Valor Original do CIAP!");
            if (NumeroDoCampo(c("NUMERO_PARCELA_CIAP_BEM")) < 48 &&
                NumeroDoCampo(c("VALOR_BASE_CIAP_BEM")) >= NumeroDoCampo(c("VALOR_ORIGINAL_CIAP_BEM"))) {
                c("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(0);
                RecusaItem(
                    "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de "
                    "Parcelas é menor que 48. Por Favor Verifique!");
            }
        }
    }
    // 15. The books' remark needs the supplier's ICMS.
    if (NumeroDoCampo(c("IMPRIME_OBS_LIVROS")) == 1) {
        bool completo = true;
        for (const char* f : {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                              "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
            if (db::Field* campo = opcional(f); !campo || campo->IsNull()) completo = false;
        if (!completo)
            RecusaItem(
                "Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos referente ao "
                "ICMS da nota do fornecedor!",
                ui::mtError, nullptr, false);
    }
    // 16. Boxes or pieces where the category counts them.
    if (quebraPeso == 0 && utilizaQuantidadeCaixa == 1 && vInformarQtdeAuxMovEstoque != 1 &&
        NumeroDoCampo(c("QUANTIDADE_CAIXA")) <= 0)
        RecusaItem(solicita_boletim_ocorrencia == 1
                       ? "Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da Devolução "
                         "informado neste Item do B.O. não estiver configurado como Quebra de Peso! "
                       : "A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!",
                   ui::mtError, nullptr, false);
    // 17. The warehouse belongs to the company and keeps the material.
    const std::string almoxarifado =
        Itens->ValidaAlmoxarifado(ChaveDoCampo(c("CODIGO_ALMOXARIFADO")), Campo("CODIGO_EMPRESA")->AsInteger(),
                           ChaveDoCampo(c("CODIGO_MATERIAL")));
    if (almoxarifado.empty()) core::Abort();
    if (db::Field* nome = opcional("NOME_ALMOXARIFADO")) nome->SetAsString(almoxarifado);
    // 18. An import through an intermediary names it.
    if (i && (i->rgTipoIntermediador->ItemIndex() == 1 || i->rgTipoIntermediador->ItemIndex() == 2) &&
        c("IMPORT_ID_ENTIDADE_INTER")->IsNull())
        RecusaItem("Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, verifique!",
                   ui::mtWarning, i->DBIntermediador, false);
    // 19. A return of a consignment names its remittance note.
    if (vRealizaApontamentoRetornoNotaRemessa == 1) {
        if (NumeroDoCampo(c("NOTA_REMESSA")) == 0)
            RecusaItem(
                "Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de "
                "Retorno por Nota de Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!",
                ui::mtError, i ? i->edtNotaRemessa : nullptr, false);
    } else {
        c("NOTA_REMESSA")->Clear();
    }
    // 20. A new CFOP brings its DIEF operation, unless the clerk chose one in this same edit.
    if (db::Field* dief = opcional("OPERACAO_ST_DIEF")) {
        db::Field* cfop = c("CODIGO_NATUREZA_OPERACAO");
        const db::Value cfopAntes = cfop->OldValue(), diefAntes = dief->OldValue();
        const std::int64_t antes = cfopAntes.IsInteger() ? cfopAntes.Integer()
                                   : cfopAntes.IsFloat() ? static_cast<std::int64_t>(std::llround(cfopAntes.Float()))
                                   : cfopAntes.IsText()  ? core::StrToInt64Def(cfopAntes.Text(), 0)
                                                         : 0;
        const std::string diefLido = diefAntes.IsText() ? diefAntes.Text() : diefAntes.IsNull() ? "" : dief->AsString();
        if (antes != ChaveDoCampo(cfop) && diefLido == dief->AsString()) {
            const Variant operacao =
                OperacaoSTDief("'DE','FE'", NumeroDoCampo(cfop),
                               NumeroDoCampo(c("VALOR_ICMS_ST")) + NumeroDoCampo(c("VALOR_ICMS_ST_RETIDO")));
            dief->SetValue(operacao.IsNull() ? db::Value() : db::Value(operacao.AsString()));
        }
    }
    // 21. The ICMS situation exists and, when it reduces the base, the reduction is typed.
    if (!c("CODIGO_SITUACAO_TRIBUTARIA")->IsNull()) {
        auto st = NovaQuery(eventos_sql::Q_SituacaoReducao);
        st->ParamByName("CODIGO_SITUACAO_TRIBUTARIA")->SetDataType(db::FieldType::String);
        st->ParamByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(c("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        st->Open();
        if (st->IsEmpty()) RecusaItem("Código Situação Tributária ICMS inválido!");
        if (NumeroDoCampo(st->Fields(0)) > 0 && NumeroDoCampo(c("REDUCAO_ICMS")) == 0)
            RecusaItem(
                "Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a Aliquota "
                "de Redução.",
                ui::mtError, i ? i->DBEdit16 : nullptr);
    }
    // 22. A double DIFAL base needs the internal rate.
    if (Campo("FORMA_CALCULO_DIFAL")->AsString() == "D" && NumeroDoCampo(c("DIFERENCIAL_ALIQUOTA")) > 0 &&
        NumeroDoCampo(c("ALIQUOTA_ICMS_INTERNO")) <= 0)
        RecusaItem(
            "Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao "
            "Diferencial de Alíquota.",
            ui::mtError, i ? i->DBEdit37 : nullptr);
}

// ---------------------------------------------------------------------------------------
// After post

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterPost(db::DataSet* DataSet) {
    if (vSelecao || SoSelecao(DataSet) || DataSet->FieldByName("CODIGO_MATERIAL")->IsNull() ||
        NumeroDoCampo(DataSet->FieldByName("VALOR_UNITARIO_ITEM")) <= 0 ||
        NumeroDoCampo(DataSet->FieldByName("VALOR_MERCADORIA")) <= 0)
        return;
    db::Query* q = Q_Item_Entrada;
    // 1. The item is written at once.
    compras::GravaCache(*q);
    // 2. The header's discount follows the items' own discounts.
    if (!DBEdit8->Enabled() && F_Item) F_Item->Consultas->configurarCampoDesconto("S", 0, 0);
    // 3.
    AtualizaValorNota();
    Valor_Total(this);
    // 4. Materials bought by grade are not changed on the item.
    if (F_Item) {
        const bool grade = Configuracao("compra_grade") == 1;
        F_Item->DBEdit1->SetReadOnly(grade);
        F_Item->b_fornecedor->SetEnabled(!grade);
    }
    // 5. An invoice entered before the cost system started keeps its entry date.
    {
        const Variant inicio = LeConfiguracao("Data_Sistema_Custo_NE");
        db::Field* entrada = Campo("DATA_ENTRADA");
        DBDateEdit1->SetEnabled(!(!inicio.IsNull() && !inicio.IsEmpty() && !entrada->IsNull() &&
                                  inicio.AsDateTime() > entrada->AsDateTime()));
    }
    // 6. The automatic tax lines follow the items.
    GeraTributacaoItens(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    // 7. The item's asset serials and plates, as now stored.
    if (F_Item) F_Item->Grades->AbreSeriePlaca();
    // 8.
    AtualizaValorNota();
}

void TF_Nota_Entrada_Detalhe_Novo::GeraTributacaoItens(std::int64_t sequencialNota) {
    ExecNota(eventos_sql::Q_ExcluiTributacaoAutomatica, "SEQUENCIAL_NOTA_ENTRADA", sequencialNota);
    ExecNota(eventos_sql::Q_GeraTributacaoItem, "sequencial_nota", sequencialNota);
}

// ---------------------------------------------------------------------------------------
// Selection, edit and delete

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeEdit(db::DataSet*) { vSelecao = false; }
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeInsert(db::DataSet*) { vSelecao = false; }

void TF_Nota_Entrada_Detalhe_Novo::b_MarcarTodosClick(ui::Component*) { MarcaTodosItens(1); }
void TF_Nota_Entrada_Detalhe_Novo::b_DesmarcarTodosClick(ui::Component*) { MarcaTodosItens(0); }

void TF_Nota_Entrada_Detalhe_Novo::MarcaTodosItens(int valor) {
    db::Query* q = Q_Item_Entrada;
    if (!q->Active()) return;
    q->DisableControls();
    const int onde = q->RecNo();
    struct Volta {
        TF_Nota_Entrada_Detalhe_Novo* f;
        db::Query* q;
        int onde;
        ~Volta() {
            if (q->Active() && onde > 0 && onde <= q->RecordCount()) q->SetRecNo(onde);
            q->EnableControls();
            f->vSelecao = false;
        }
    } volta{this, q, onde};
    for (q->First(); !q->Eof(); q->Next()) {
        q->Edit();
        q->FieldByName("SELECIONADO")->SetAsFloat(valor);
        // Set after the edit: the edit itself clears it.
        vSelecao = true;
        q->Post();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeDelete(db::DataSet* DataSet) {
    vSelecao = false;
    const std::int64_t item = ChaveDoCampo(DataSet->FieldByName("SEQUENCIAL_ITEM_ENTRADA"));
    {
        auto lote = NovaQuery(eventos_sql::Q_VerificaLoteValidade);
        ParamChaveItem(lote.get(), "SEQUENCIAL_ITEM_ENTRADA", item);
        lote->Open();
        if (!lote->IsEmpty() &&
            ui::MessageDlg("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as "
                           "etiquetas deverão ser substituídas!Deseja continuar?",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
            core::Abort();
    }
    {
        auto ajuste = NovaQuery(eventos_sql::Q_AjusteRecepcao);
        ParamChaveItem(ajuste.get(), "codigo_material", ChaveDoCampo(DataSet->FieldByName("CODIGO_MATERIAL")));
        ParamChaveItem(ajuste.get(), "sequencial_nota_entrada", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
        ajuste->Open();
        if (!ajuste->IsEmpty() &&
            ui::MessageDlg("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será "
                           "excluído também. Deseja Continuar?",
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
            core::Abort();
    }
    for (const std::vector<std::string>* texto : {&eventos_sql::Q_ExcluiAdicao, &eventos_sql::Q_ExcluiBem, &eventos_sql::Q_ExcluiLocalizacaoBem})
        ExecNota(*texto, "SEQUENCIAL_ITEM_ENTRADA", item);
    if (F_Item) {
        F_Item->Consultas->excluirCiapItem(item);
        // The header's discount as if this item's own discount were gone.
        if (!DBEdit8->Enabled())
            F_Item->Consultas->configurarCampoDesconto("S", -NumeroDoCampo(DataSet->FieldByName("VALOR_DESCONTO_ITEM")),
                                                       0);
    }
}

// ---------------------------------------------------------------------------------------
// Scrolling, the grid and its quick search

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeScroll(db::DataSet*) { grd_ItensEntrada->FullCollapse(); }

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterScroll(db::DataSet* DataSet) {
    if (vSelecao) return;
    if (F_Item) F_Item->Edit1->SetText(DataSet->FieldByName("CODIGO_MATERIAL_FORNECEDOR")->AsString());
    AtualizaBotaoHistoricoOC();
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaBotaoHistoricoOC() {
    // No linked order, or none holding the material: the same answer, one statement.
    bool mostra = false;
    if (Q_Item_Entrada->Active() && !Q_Item_Entrada->IsEmpty() && MainTable->Active()) {
        auto q = NovaQuery(eventos_sql::Q_MaterialOrdemCompra);
        ParamChaveItem(q.get(), "codigo_material", ChaveDoCampo(Q_Item_Entrada->FieldByName("CODIGO_MATERIAL")));
        ParamChaveItem(q.get(), "sequencial_nota_entrada", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
        q->Open();
        mostra = !q->IsEmpty();
    }
    b_Historico_OC->SetVisible(mostra);
}

void TF_Nota_Entrada_Detalhe_Novo::view_ItensEntradaGroupRowCollapsed(ui::Component*, const std::string&) {
    b_Historico_OC->SetVisible(false);
}

void TF_Nota_Entrada_Detalhe_Novo::DS_Item_EntradaStateChange(db::DataSource*) {
    const db::DataSetState estado = Q_Item_Entrada->State();
    if (ui::GridColumn* sel = grd_ItensEntrada->ColumnByField("SELECIONADO"))
        sel->SetReadOnly(estado == db::DataSetState::Edit || estado == db::DataSetState::Insert);
}

void TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqClick(ui::Component*) {
    edtPesq->SetText("");
    if (edtPesq->Showing() && edtPesq->CanFocus()) edtPesq->SetFocus();
}

// The field is chosen from the list only: typed keys are dropped.
void TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqKeyPress(ui::Component*, ui::Char& Key) { Key = 0; }

void TF_Nota_Entrada_Detalhe_Novo::edtPesqChange(ui::Component*) {
    const std::string texto = edtPesq->Text();
    if (texto.empty() || !Q_Item_Entrada->Active()) return;
    const db::Value nota(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    if (cbCampoPesq->ItemIndex() <= 0) {
        std::int64_t codigo = 0;
        // A code that is no number is no search: the box is emptied.
        if (!core::TryStrToInt64(core::Trim(texto), codigo)) {
            edtPesq->SetText("");
            return;
        }
        Q_Item_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA;CODIGO_MATERIAL", {nota, db::Value(codigo)},
                               db::loCaseInsensitive | db::loPartialKey);
    } else {
        Q_Item_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA;NOME_MATERIAL", {nota, db::Value(texto)},
                               db::loCaseInsensitive | db::loPartialKey);
    }
}

// ---------------------------------------------------------------------------------------
// Header values from the items

void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota() {
    auto v = NovaQuery(eventos_sql::Q_ValoresItens);
    ParamChaveItem(v.get(), "sequencial_nota_entrada", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    v->Open();
    if (!EmEdicao()) MainTable->Edit();
    Campo("SUBSTITUICAO_ICMS")->SetAsFloat(NumeroDoCampo(v->FieldByName("valor_total_icms_st")));
    Campo("FRETE")->SetAsFloat(NumeroDoCampo(v->FieldByName("valor_frete")));
    Campo("VALOR_IMPOSTO_IMPORTACAO")->SetAsFloat(NumeroDoCampo(v->FieldByName("valor_imposto_importacao")));
    Grava();
    MainTable->Edit();
}

void TF_Nota_Entrada_Detalhe_Novo::PesoNota() {
    auto p = NovaQuery(eventos_sql::Q_PesoNota);
    ParamChaveItem(p.get(), "SEQUENCIAL_NOTA_ENTRADA", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    p->Open();
    Campo("PESO_BRUTO")->SetAsFloat(NumeroDoCampo(p->FieldByName("PESO_BRUTO_NOTA")));
    Campo("PESO_LIQUIDO")->SetAsFloat(NumeroDoCampo(p->FieldByName("PESO_LIQUIDO_NOTA")));
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter(ui::Component*) {
    old_total_produtos = NumeroDoCampo(Campo("TOTAL_PRODUTOS"));
    if (FsolicitarBoletimOcorrencia != 1) return;
    // A return's products are its bulletins' goods: typed anew only while none is linked.
    if (Boletins->Q_BO->Active() && !Boletins->Q_BO->IsEmpty()) {
        ui::MessageDlg("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na Nota "
                       "de Entrada ",
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    if (EmEdicao() || EmInsercao()) Campo("TOTAL_PRODUTOS")->SetAsFloat(0);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Enter(ui::Component*) {
    old_despesas_acessorias = NumeroDoCampo(Campo("DESPESAS_ACESSORIAS"));
}

// ---------------------------------------------------------------------------------------
// The header values spread over the items again

void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItens() {
    new_descontos = NumeroDoCampo(Campo("DESCONTOS"));
    // 1.
    if (new_despesas_acessorias > 0 && new_total_produtos == 0 && NumeroDoCampo(Campo("VALOR_SERVICO")) == 0) {
        ui::MessageDlg("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!", ui::mtError,
                       {ui::mbOK});
        if (DBEdit7->CanFocus()) DBEdit7->SetFocus();
        core::Abort();
    }
    // 2.
    if (new_total_produtos == old_total_produtos && new_descontos == old_descontos &&
        new_despesas_acessorias == old_despesas_acessorias)
        return;
    if (new_despesas_acessorias <= 0 && old_despesas_acessorias <= 0 && new_descontos <= 0 && old_descontos <= 0)
        return;
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // 3. Items changed by hand lose their changes only when the clerk says so.
    {
        auto m = NovaQuery(eventos_sql::Q_TributacaoManual);
        ParamChaveItem(m.get(), "sequencial_nota_entrada", nota);
        m->Open();
        if (NumeroDoCampo(m->FieldByName("qtd_itens")) <= 0) return;
        if (NumeroDoCampo(m->FieldByName("tributacao_alterada_manual")) == 1 &&
            ui::MessageDlg("Existem tributações que foram alteradas manualmente, devido a essa alteração as "
                           "tributações serão reprocessadas e as alterações manuais serão perdidas, deseja continuar?",
                           ui::mtWarning, {ui::mbYes, ui::mbNo}) != ui::mrYes) {
            if (!EmEdicao() && !EmInsercao()) MainTable->Edit();
            Campo("TOTAL_PRODUTOS")->SetAsFloat(old_total_produtos);
            Campo("DESCONTOS")->SetAsFloat(old_descontos);
            Campo("DESPESAS_ACESSORIAS")->SetAsFloat(old_despesas_acessorias);
            new_total_produtos = old_total_produtos;
            new_descontos = old_descontos;
            new_despesas_acessorias = old_despesas_acessorias;
            return;
        }
    }
    // 4. Item by item, each written and committed on its own.
    db::Query* q = Q_Item_Entrada;
    AbreItens();
    double descontoNota = 0;
    {
        auto d = NovaQuery(eventos_sql::Q_DescontoItens);
        ParamChaveItem(d.get(), "sequencial_nota_entrada", nota);
        d->Open();
        descontoNota = NumeroDoCampo(d->Fields(0)) == 0 ? NumeroDoCampo(Campo("DESCONTOS")) : 0;
    }
    const double despesasNota = NumeroDoCampo(Campo("DESPESAS_ACESSORIAS"));
    const double totalNota = NumeroDoCampo(Campo("TOTAL_PRODUTOS")) + NumeroDoCampo(Campo("VALOR_SERVICO"));
    for (q->First(); !q->Eof(); q->Next()) {
        auto c = [q](const char* nome) { return NumeroDoCampo(q->FieldByName(nome)); };
        const std::int64_t item = ChaveDoCampo(q->FieldByName("SEQUENCIAL_ITEM_ENTRADA"));
        try {
            double aliquota = c("ICMS"), reducao = c("REDUCAO_ICMS"), base = c("BASE_CALCULO_ICMS");
            double valorIcms = c("VALOR_ICMS_NFE"), rateioDesconto = 0, rateioDespesa = 0;
            // A taxed item goes the general way; any other has no ICMS, only its base.
            const bool tributado = c("CODIGO_TIPO_TRIBUTACAO") == 1;
            CalculaICMSItemEntrada(aliquota, reducao, base, descontoNota, c("VALOR_MERCADORIA"), totalNota, despesasNota,
                                   c("DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? c("VALOR_IPI") : 0, c("VALOR_FRETE"),
                                   tributado ? 1 : 0, 0, rateioDesconto, rateioDespesa, valorIcms, 1, 1, nota, item,
                                   c("NAO_CONSIDERA_DESCONTO") == 1 ? 1 : 0, tributado ? 2 : 0, 0);
            const double descontoAntes = c("DESCONTO_NOTA"), despesasAntes = c("DESPESAS_ACESSORIAS");
            auto u = NovaQuery(eventos_sql::Q_Atualiza_Item);
            ParametroNumero(u.get(), "despesas_acessorias", rateioDespesa);
            ParametroNumero(u.get(), "icms", aliquota);
            ParametroNumero(u.get(), "reducao_icms", reducao);
            ParametroNumero(u.get(), "base_calculo_icms", base);
            ParametroNumero(u.get(), "valor_icms_nfe", valorIcms);
            ParametroNumero(u.get(), "tributacao_alterada_manual", 0);
            ParametroNumero(u.get(), "desconto_nota", rateioDesconto);
            ParamChaveItem(u.get(), "sequencial_item_entrada", item);
            u->ExecSQL();
            auto dist = NovaQuery(eventos_sql::Q_AtualizaDistribuicao);
            ParamChaveItem(dist.get(), "SEQUENCIAL_ITEM_ENTRADA", item);
            ParametroNumero(dist.get(), "OLD_DESCONTO_NOTA", descontoAntes);
            ParametroNumero(dist.get(), "OLD_DESPESAS_ACESSORIAS", despesasAntes);
            ParametroNumero(dist.get(), "NEW_DESCONTO_NOTA", rateioDesconto);
            ParametroNumero(dist.get(), "NEW_DESPESAS_ACESSORIAS", rateioDespesa);
            dist->ExecSQL();
        } catch (const core::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            // The items before this one stay recomputed: the clerk is told where it stopped.
            throw core::Exception("Recálculo interrompido no item " + std::to_string(item) + " (material " +
                                  core::DecimalText(c("CODIGO_MATERIAL")) + "): " + e.what());
        }
    }
    AjustaArredondamentoRateio(NumeroDoCampo(Campo("DESCONTOS")), despesasNota, nota);
    AbreItens();
    GeraTributacaoItens(nota);
    old_total_produtos = new_total_produtos;
    old_descontos = new_descontos;
    old_despesas_acessorias = new_despesas_acessorias;
}

// ---------------------------------------------------------------------------------------
// Rounding rest

void TF_Nota_Entrada_Detalhe_Novo::AjustaArredondamentoRateio(double descontos, double despesas_acessorias,
                                                             std::int64_t sequencial_nota_entrada) {
    // 1. The rest on the largest item, when the items add up to the invoice.
    auto r = NovaQuery(eventos_sql::Q_RateioArredondamento);
    ParamChaveItem(r.get(), "sequencial_nota_entrada", sequencial_nota_entrada);
    r->Open();
    std::int64_t ajustado = 0;
    if (!r->IsEmpty()) {
        auto c = [&r](const char* nome) { return NumeroDoCampo(r->FieldByName(nome)); };
        if (core::RoundDecimal(c("total_produtos"), 2) == core::RoundDecimal(c("soma_valor_total"), 2) &&
            (descontos > 0 || despesas_acessorias > 0)) {
            const double difDesconto = core::RoundDecimal(descontos - c("soma_desconto"), 2);
            const double difDespesas = core::RoundDecimal(despesas_acessorias - c("soma_acrescimo"), 2);
            if (difDesconto != 0 || difDespesas != 0) {
                auto a = NovaQuery(eventos_sql::Q_AjustaRateio);
                ParametroNumero(a.get(), "diferenca_desconto", difDesconto);
                ParametroNumero(a.get(), "diferenca_despesas_acessorias", difDespesas);
                ParamChaveItem(a.get(), "sequencial_item_entrada",
                               ChaveDoCampo(r->FieldByName("sequencial_item_entrada")));
                ParamChaveItem(a.get(), "sequencial_nota_entrada", sequencial_nota_entrada);
                a->ExecSQL();
                ajustado = ChaveDoCampo(r->FieldByName("sequencial_item_entrada"));
            }
        }
    }
    // 2. That item's distribution follows its new value.
    if (ajustado != 0) {
        auto d = NovaQuery(eventos_sql::Q_DiferencaObjetoCusto);
        ParamChaveItem(d.get(), "SEQUENCIAL_ITEM_ENTRADA", ajustado);
        d->Open();
        if (!d->IsEmpty() && core::RoundDecimal(NumeroDoCampo(d->FieldByName("DIFERENCA")), 2) != 0) {
            auto a = NovaQuery(eventos_sql::Q_AjustaObjetoCusto);
            ParametroNumero(a.get(), "DIFERENCA", core::RoundDecimal(NumeroDoCampo(d->FieldByName("DIFERENCA")), 2));
            ParamChaveItem(a.get(), "ID_OBJETO_CUSTO_ITEM_ENTRADA",
                           ChaveDoCampo(d->FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA")));
            a->ExecSQL();
        }
    }
    // 3. With a discount every item's unit value is worked out again.
    if (NumeroDoCampo(Campo("DESCONTOS")) <= 0) return;
    auto itens = NovaQuery(eventos_sql::Q_ItemNota);
    ParamChaveItem(itens.get(), "SEQUENCIAL_NOTA_ENTRADA", sequencial_nota_entrada);
    ParametroNumero(itens.get(), "DESCONTO_NOTA", NumeroDoCampo(Campo("DESCONTOS")));
    ParametroNumero(itens.get(), "TOTAL_PRODUTOS", NumeroDoCampo(Campo("TOTAL_PRODUTOS")));
    itens->Open();
    for (itens->First(); !itens->Eof(); itens->Next()) {
        auto u = NovaQuery(eventos_sql::Q_AtualizaValorUnitario);
        ParametroNumero(u.get(), "VALOR_UNITARIO", NumeroDoCampo(itens->FieldByName("VALOR_UNITARIO_CORRIGIDO")));
        ParamChaveItem(u.get(), "SEQUENCIAL_ITEM_ENTRADA", ChaveDoCampo(itens->FieldByName("SEQUENCIAL_ITEM_ENTRADA")));
        u->ExecSQL();
    }
}

// ---------------------------------------------------------------------------------------
// Locks and pages

void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos() {
    if (!Q_Item_Entrada->Active()) AbreItens();
    auto t = NovaQuery(eventos_sql::Q_QuantidadeTitulos);
    ParamChaveItem(t.get(), "SEQUENCIAL_NOTA_ENTRADA", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    t->Open();
    const bool preso = !Q_Item_Entrada->IsEmpty() || NumeroDoCampo(t->Fields(0)) > 0;
    for (int n = 0; n < ComponentCount(); ++n) {
        auto* e = dynamic_cast<ui::DBEdit*>(Components(n));
        if (!e) continue;
        const std::string f = e->DataField();
        if (f == "NOTA_ENTRADA" || f == "DOCUMENTO" || f == "NUMERO_COMPLEMENTO" || f == "CODIGO_FORNECEDOR" ||
            f == "CGC_FORNECEDOR" || f == "CODIGO_INDICE" || f == "ESPECIE" || f == "SERIE") {
            const bool numero = f == "NOTA_ENTRADA";
            e->SetEnabled(!preso && (!numero || DBEdit28->Enabled()));
        } else if (f == "DATA_EMISSAO") {
            e->SetEnabled(!preso);
            e->SetReadOnly(preso);
        }
    }
    DBDateEdit1->SetEnabled(!preso);
    DBDateEdit1->SetReadOnly(preso);
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaTela(bool enabled) {
    for (int n = 0; n < ComponentCount(); ++n) {
        ui::Component* c = Components(n);
        if (auto* t = dynamic_cast<ui::TabSheet*>(c)) {
            // The page of the divergences the console holds stays usable: the hand-over is
            // taken back from there.
            if (t != TabSheetConferencia && t != tbsDivergenciaCompra && t != TabSheetItens) t->SetEnabled(enabled);
        } else if (auto* g = dynamic_cast<ui::GroupBox*>(c)) {
            g->SetEnabled(enabled);
        }
    }
    B_Grava->SetEnabled(enabled);
    b_EnviarAnalise->SetEnabled(true);
}

void TF_Nota_Entrada_Detalhe_Novo::ReabreNotasReferenciadas() {
    Q_VerificaNotasReferenciadas->Close();
    ParamChaveItem(Q_VerificaNotasReferenciadas, "sequencial_nota_entrada",
                   Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    Q_VerificaNotasReferenciadas->Open();
}

void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(ui::Component*) {
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    ui::TabSheet* pagina = PageControl1->ActivePage();
    // 1. On every change.
    ReabreNotasReferenciadas();
    // 2. The taxes page makes the lines of an invoice that has none.
    if (pagina == TabSheetImpostos) {
        auto e = NovaQuery(eventos_sql::Q_ExisteTributacao);
        ParamChaveItem(e.get(), "SEQUENCIAL_NOTA_ENTRADA", nota);
        e->Open();
        if (e->IsEmpty()) ExecNota(eventos_sql::Q_GeraTributacaoItem, "sequencial_nota", nota);
        Tributos->CarregaNaturezas();
        Tributos->AtualizaTributacoes();
    }
    // 3. The items page reads the items again; with the setting on, an invoice without items
    // gets them from its tax lines.
    if (pagina == TabSheetItens) {
        AbreItens();
        if (Q_Item_Entrada->IsEmpty() && GERAR_ITEM_ENTRADA == 1) {
            if (Campo("SITUACAO")->AsString() != "F") {
                if (!EmEdicao()) MainTable->Edit();
                Grava();
                MainTable->Edit();
            }
            ExecNota(eventos_sql::Q_GeraItemEntrada, "sequencial_nota", nota);
            AbreItens();
        }
        // 3.3 The quick search starts again by code.
        cbCampoPesq->SetItemIndex(0);
        edtPesq->SetText("");
        if (TabSheetItens->Enabled() && edtPesq->Showing() && edtPesq->CanFocus()) edtPesq->SetFocus();
        // 3.4 The remittance note shows where the category returns consignments by it.
        if (ui::GridColumn* remessa = grd_ItensEntrada->ColumnByField("NOTA_REMESSA"))
            remessa->SetVisible(vRealizaApontamentoRetornoNotaRemessa == 1);
    }
    // 4.
    RecepcaoFisicaDBProduto->SetWidth(v_larguracoluna);
    habilitaDesabilitaCampos();
    // 5.
    Conferencia->ArrumaRecepcaoFisica();
    // 6. The conference page reads the divergences and the reception again.
    if (pagina == TabSheetConferencia) {
        Conferencia->MostraPaginasConsole();
        Conferencia->ReabreDivergenciasCompra();
        Conferencia->ReabreRecepcaoFisica();
        lvl_RecepcaoFisica2->SetVisible(Conferencia->existemItensCompostos());
    }
    // 7.
    if (pagina == TabSheetEquipamento) HistoricoEquipamento->Abre();
    // 8. The financial page: the invoice is saved first, so the database distributes what is
    // stored; only an invoice of the cost system gets its freight distribution.
    if (pagina == TabSheetCusto) {
        if (Campo("SITUACAO")->AsString() != "F") {
            if (!EmEdicao()) MainTable->Edit();
            Grava();
            MainTable->Edit();
        }
        const Variant inicio = LeConfiguracao("Data_Sistema_Custo_NE");
        db::Field* entrada = Campo("DATA_ENTRADA");
        const bool custo = !inicio.IsNull() && !inicio.IsEmpty() && !entrada->IsNull() &&
                           !(inicio.AsDateTime() > entrada->AsDateTime());
        GrCusto->SetVisible(custo);
        if (custo) ExecNota(eventos_sql::Q_GeraCustoNotaFrete, "sequencial_nota", nota);
        Distribuicao->Abre();
    }
    // 9. An invoice whose items page is hidden gets its items from its tax lines on every change.
    if (!TabSheetItens->TabVisible()) {
        auto e = NovaQuery(eventos_sql::Q_ExisteTributacao);
        ParamChaveItem(e.get(), "SEQUENCIAL_NOTA_ENTRADA", nota);
        e->Open();
        if (!e->IsEmpty()) {
            if (Campo("SITUACAO")->AsString() != "F") {
                if (!EmEdicao()) MainTable->Edit();
                Grava();
                MainTable->Edit();
            }
            ExecNota(eventos_sql::Q_GeraItemEntrada, "sequencial_nota", nota);
        }
    }
    // 10. An invoice new when the form opened keeps its entry date once it has titles.
    if (auxT == 0) {
        if (!Vencimentos->Q_Titulo_Pagar->Active()) Vencimentos->AbreTitulosNota();
        const bool titulos = !Vencimentos->Q_Titulo_Pagar->IsEmpty();
        DBDateEdit1->SetEnabled(!titulos);
        DBDateEdit1->SetReadOnly(titulos);
    }
    // 11.
    if (pagina == TabSheetImpostos) Tributos->AbreOutraTributacao();
    // 13.
    if (pagina == TabSheetCusto) {
        Vencimentos->AbreTitulosNota();
        Contratos->controlaBotoesTitulosPagar();
    }
    // 16.
    ConferenciaNota->verificaWorkflow();
}
