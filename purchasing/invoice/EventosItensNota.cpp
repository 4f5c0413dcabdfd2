/*
 * Reacts to the events of an invoice's item rows and keeps the header, the tax lines and the cost
 * distributions in step with them. A post runs through the before-post checks, is written at once
 * by the after-post handler, and then feeds totals back to the header and regenerates the
 * automatic tax lines. Changes to the header's products, discount or expenses travel the other
 * way, spread over the items and then corrected for rounding. The handlers share the form's flags
 * through pointers in the context; the selection flag makes them skip their work while rows are
 * merely being ticked. Page changes save the header before the database generates rows from it.
 */
#include "purchasing/invoice/EventosItensNota.h"

#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/EstadoImportacao.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/invoice/EventosItensNota.sql.h"
#include "purchasing/invoice/GravaCache.h"
#include "purchasing/items/ValidacoesImpostoItem.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"

namespace eventos_sql = EventosItensNota_sql;

namespace {

using compras::ChaveDoCampo;
using compras::NumeroDoCampo;
using compras::ParametroNumero;

// Binds any integer key under the name the statement uses, be it of an item, an invoice, a
// material or a company.
void ParamChaveItem(db::Query* q, const char* nome, std::int64_t v) { q->ParamByName(nome)->SetAsInteger(v); }

// A field's value before this edit, read as a number (-1 when it had none).
double ValorAntigo(db::Field* f) {
    // The old value may arrive as an integer, a float or text depending on the column, so each
    // form is converted. Text that is no number gives 0, while a value of no such kind gives -1,
    // which differs from both tick values, 0 and 1.
    const db::Value antes = f->OldValue();
    return antes.IsInteger() ? double(antes.Integer())
           : antes.IsFloat() ? antes.Float()
           : antes.IsText()  ? core::StrToFloatDef(antes.Text(), 0)
                             : -1;
}

// True when the post only records a tick of the selection column.
bool SoSelecao(db::DataSet* d) {
    // Compares the tick with its value before the edit: from 0 to 1 is a selection, from 1 to 1 is
    // not. A missing or null column is never one, so such a row goes through the full checks.
    db::Field* sel = d->FindField("SELECIONADO");
    return sel && !sel->IsNull() && sel->AsFloat() != ValorAntigo(sel);
}

// An installation setting as a number; 0 when it is not set.
double Configuracao(const char* coluna) {
    // Null and empty are both tested before the conversion, so a setting left blank reads as 0 and
    // compares as switched off.
    const Variant v = LeConfiguracao(coluna);
    return v.IsNull() || v.IsEmpty() ? 0 : v.AsFloat();
}

// Runs one statement of this unit with the invoice key bound under the given name.
void ExecNota(const std::vector<std::string>& texto, const char* nome, std::int64_t nota) {
    // The parameter name is an argument because the statements spell the key differently. The
    // delete handler also passes an item key through here.
    auto q = NovaQuery(texto);
    ParamChaveItem(q.get(), nome, nota);
    q->ExecSQL();
}

}  // namespace

TEventosItensNota::TEventosItensNota(TContextoEventosItensNota contexto) : c_(std::move(contexto)) {}

// Fetches the header query anew on each call, so nothing here holds on to a field while the form
// closes and reopens its header.
db::Field* TEventosItensNota::Campo(const char* nome) const { return c_.cabecalho()->FieldByName(nome); }

void TEventosItensNota::GravaCabecalho() {
    // The save runs on a header in edit, and the header is left in edit afterwards, so callers can
    // go on assigning its fields without checking the state.
    if (!EmEdicao()) c_.cabecalho()->Edit();
    c_.grava();
    c_.cabecalho()->Edit();
}

// Never returns: it ends in an exception or in Abort, and callers rely on that to stop the post.
// During an import of several CT-e, a refusal with multi set raises the common inconsistency text
// in place of a box, whereas one with multi false still shows its own message. The focus moves
// only after the box is closed.
void TEventosItensNota::RecusaItem(const std::string& texto, ui::TMsgDlgType tipo, std::optional<TCampoItemNota> foco,
                                   bool multi) {
    if (multi && compras::ImportacaoMultiCTe) throw core::Exception(kMultiCTeInconsistente);
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    if (foco) c_.item.foca(*foco);
    core::Abort();
}

// ---------------------------------------------------------------------------------------
// Before post

void TEventosItensNota::Q_Item_EntradaBeforePost(db::DataSet* DataSet) {
    // 1. A tick only marks the row; an item without material has nothing to check.
    if (*c_.selecao || SoSelecao(DataSet) || DataSet->FieldByName("CODIGO_MATERIAL")->IsNull()) return;
    // Two ways to reach a column: c is for those the item query must have, opcional gives null for
    // one it may lack, and each use of opcional tests for that.
    auto c = [DataSet](const char* nome) { return DataSet->FieldByName(nome); };
    auto opcional = [DataSet](const char* nome) { return DataSet->FindField(nome); };
    db::Query* categoria = c_.item.categoria();
    // Reads 0 when the category query is missing, closed or empty. The two exemptions below then
    // do not apply, and an item without quantity is refused if one of the three flags asks for
    // stock, an order or a contract.
    auto doCategoria = [categoria](const char* campo) {
        return categoria && categoria->Active() && !categoria->IsEmpty() ? NumeroDoCampo(categoria->FindField(campo))
                                                                         : 0;
    };
    // 2. Stock needs a quantity, unless the invoice complements another or transfers ICMS.
    if (NumeroDoCampo(c("QUANTIDADE_UND")) <= 0 &&
        (*c_.estoque != 0 || *c_.obrigaOrdemCompra != 0 || *c_.contratoDespesa != 0) && doCategoria("NOTA_COMPLEMENTO") == 0 &&
        doCategoria("NOTA_TRANSFERENCIA_ICMS") == 0)
        RecusaItem(
            "Quantidade de estoque deve ser maior que ZERO!\rVerifique a quantidade de compra ou o fator de "
            "conversão(Cadastro do Material) da unidade de medida informada!",
            ui::mtError, TCampoItemNota::Quantidade);
    // 3. The Brazilian tax codes, for a Brazilian invoice only (55 here, 1058 in the BACEN table).
    if (const std::int64_t pais = Campo("CODIGO_PAIS")->AsInteger(); pais == 55 || pais == 1058) {
        const double cfop = NumeroDoCampo(c("CODIGO_NATUREZA_OPERACAO"));
        // In an import of several CT-e the CFOP is not validated here; every other post stops when
        // it is refused.
        if (!compras::ImportacaoMultiCTe && !ValidaCFOPEntrada(cfop)) core::Abort();
        // Both ends of the range are accepted: 0 and 100 pass, 100.01 and -0.01 are refused.
        const double diferido = NumeroDoCampo(c("ICMS_DIFERIDO"));
        if (diferido > 100)
            RecusaItem("Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!");
        if (diferido < 0)
            RecusaItem("Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!");
        // Collects the row's codes together with the header's category and the form's ICMS
        // transfer flag, so that one call can judge them against each other.
        TCodigosFiscaisItem codigos;
        codigos.cfop = cfop;
        codigos.baseCredito = ChaveDoCampo(c("CODIGO_BASE_CREDITO"));
        codigos.tipoCredito = ChaveDoCampo(c("CODIGO_TIPO_CREDITO"));
        codigos.situacaoIcms = c("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
        codigos.situacaoIpi = c("SITUACAO_TRIBUTARIA_IPI")->AsString();
        codigos.situacaoPis = c("SITUACAO_TRIBUTARIA_PIS")->AsString();
        codigos.transferenciaIcms = *c_.transferenciaIcms;
        codigos.categoria = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsString();
        // The second check runs only when the first one passed, since && stops at the first false.
        // It weighs the item's PIS situation against the supplier, who is on the header.
        const bool ok =
            c_.item.confereCodigos(codigos) &&
            ValidaPisCofinsPessoaFisica(c("SITUACAO_TRIBUTARIA_PIS")->AsString(),
                                        ChaveDoCampo(Campo("CODIGO_FORNECEDOR")));
        if (!ok) core::Abort();
    }
    // 4-5. The CIAP instalments and the item's assets (nothing for an item without asset control).
    if (!c_.item.confereParcelasCiap()) core::Abort();
    // The row is still in Edit or Insert at this point, which tells an item already stored, whose
    // assets are updated, from a new one, whose assets are generated.
    if (DataSet->State() == db::DataSetState::Edit) c_.item.atualizaBem();
    else if (DataSet->State() == db::DataSetState::Insert) c_.item.geraBem();
    // 6.
    if (db::Field* uf = opcional("UF_DESEMBARACO"); uf && uf->AsString() == "EX") {
        // Called before the refusal because RecusaItem does not come back.
        c_.item.mostraImportacao();
        RecusaItem("UF do desembaraço deve ser diferente de EX!", ui::mtWarning);
    }
    // 7. The unit cost and the taxes as the codes say, without questions.
    c_.item.poeItem(c_.Q_Item_Entrada);
    // Comes after poeItem has handed over the row and before the later steps, which test the unit
    // value, the ICMS ST values and the rates as they stand after this calculation.
    c_.item.valorUnitario();
    c_.item.aplicaSituacao(c("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), c("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                           c("SITUACAO_TRIBUTARIA_PIS")->AsString());
    // 8. Cost objects where the category or the item asks for a distribution.
    auto cat = NovaQuery(eventos_sql::Q_CategoriaItem);
    // The query stays open for step 10, which reads the importacao column of the same category
    // row.
    ParamChaveItem(cat.get(), "sequencial_categoria_entrada", Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger());
    cat->Open();
    if ((!cat->IsEmpty() && NumeroDoCampo(cat->FieldByName("objeto_custo_item_nota_entrada")) == 1) ||
        NumeroDoCampo(c("APLICACAO_DIRETA")) == 1) {
        // A false answer may leave the row in Browse. It is put back in edit before the Abort, so
        // the clerk returns to an item that can still be corrected.
        if (!c_.itens->Verifica_RateioItem()) {
            if (DataSet->State() == db::DataSetState::Browse) DataSet->Edit();
            core::Abort();
        }
    }
    // 9. The asset the item is aggregated to, by its code.
    if (db::Field* agregado = opcional("CODIGO_AGREGADO"); agregado && agregado->IsNull()) {
        // With the code removed, its description and id go too; otherwise the item would keep
        // pointing at the asset it was aggregated to before.
        if (db::Field* d = opcional("DESC_AGREGADO")) d->SetAsString("");
        if (db::Field* id = opcional("ID_AGREGADO")) id->Clear();
    } else if (agregado) {
        // The code is looked up together with the header's company, so an asset is matched only
        // within that company.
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
        !c_.item.confereImportacao(*DataSet))
        core::Abort();
    // 11.
    if (NumeroDoCampo(c("VALOR_UNITARIO")) < 0)
        RecusaItem(
            "O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto do item "
            "não está maior que o Total de Produtos/Serviços!",
            ui::mtWarning);
    // 12.
    c_.itens->BeforePostItemEntrada();
    // 13. An item of a bulletin invoice must be one of the bulletins' materials.
    *c_.quebraPeso = 0;
    if (*c_.solicitaBoletim == 1) {
        // The material is searched among those of the bulletins of this invoice, and the first
        // column of the row found tells whether the return is a loss of weight. That answer is
        // kept in quebraPeso for step 16: with 1 the count of boxes may be zero, with 0 it may not
        // where the category counts boxes.
        auto bo = NovaQuery(eventos_sql::Q_QuebraPesoBoletim);
        ParamChaveItem(bo.get(), "CODIGO_MATERIAL", ChaveDoCampo(c("CODIGO_MATERIAL")));
        ParamChaveItem(bo.get(), "SEQUENCIAL_NOTA_ENTRADA", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
        bo->Open();
        // Since RecusaItem does not return, the column read next is reached only with a row
        // present.
        if (bo->IsEmpty()) RecusaItem("O Material deverá pertencer ao Boletim de Ocorrência selecionado! ");
        *c_.quebraPeso = static_cast<int>(NumeroDoCampo(bo->Fields(0)));
    }
    // 14. CIAP.
    if (NumeroDoCampo(c("GERAR_CIAP_BEM")) != 1) {
        // An item that generates no CIAP keeps no original value, whatever was typed before the
        // option was cleared.
        c("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(0);
    } else if (c_.item.controlePatrimonial() == 1) {
        const std::string operacao = c_.item.operacaoPatrimonial();
        // For these two operations the original value is not the clerk's to type: it is
        // overwritten with the base value on every post.
        if (operacao == "A" || operacao == "R") {
            c("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(NumeroDoCampo(c("VALOR_BASE_CIAP_BEM")));
        } else if (operacao == "T") {
            // Here the original value must be typed, and zero counts as not informed.
            if (NumeroDoCampo(c("VALOR_ORIGINAL_CIAP_BEM")) == 0)
                RecusaItem("Por Favor Informe o Valor Original do CIAP!");
            // With 36 instalments, a base of 1000 and an original value of 1000 are refused, while
            // an original value of 1200 passes. From 48 instalments on the two values are not
            // compared.
            if (NumeroDoCampo(c("NUMERO_PARCELA_CIAP_BEM")) < 48 &&
                NumeroDoCampo(c("VALOR_BASE_CIAP_BEM")) >= NumeroDoCampo(c("VALOR_ORIGINAL_CIAP_BEM"))) {
                // Zeroed before the refusal, so the rejected value does not stay on the row and
                // the next post asks for it again through the test above.
                c("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(0);
                RecusaItem(
                    "O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de "
                    "Parcelas é menor que 48. Por Favor Verifique!");
            }
        }
    }
    // 15. The books' remark needs the supplier's ICMS.
    if (NumeroDoCampo(c("IMPRIME_OBS_LIVROS")) == 1) {
        // Only a null or absent column counts as not filled in. A rate or value typed as 0 is
        // accepted, which a supplier's note without reduction needs.
        bool completo = true;
        for (const char* f : {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                              "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
            if (db::Field* campo = opcional(f); !campo || campo->IsNull()) completo = false;
        if (!completo)
            RecusaItem(
                "Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos referente ao "
                "ICMS da nota do fornecedor!",
                ui::mtError, std::nullopt, false);
    }
    // 16. Boxes or pieces where the category counts them.
    if (*c_.quebraPeso == 0 && *c_.utilizaQuantidadeCaixa == 1 && *c_.informarQtdeAuxMovEstoque != 1 &&
        NumeroDoCampo(c("QUANTIDADE_CAIXA")) <= 0)
        RecusaItem(*c_.solicitaBoletim == 1
                       ? "Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da Devolução "
                         "informado neste Item do B.O. não estiver configurado como Quebra de Peso! "
                       : "A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!",
                   ui::mtError, std::nullopt, false);
    // 17. The warehouse belongs to the company and keeps the material.
    const std::string almoxarifado =
        c_.itens->ValidaAlmoxarifado(ChaveDoCampo(c("CODIGO_ALMOXARIFADO")), Campo("CODIGO_EMPRESA")->AsInteger(),
                           ChaveDoCampo(c("CODIGO_MATERIAL")));
    // The call answers with the warehouse's name, and an empty name means it was refused. The name
    // is then used to fill the row's display column, sparing a second lookup.
    if (almoxarifado.empty()) core::Abort();
    if (db::Field* nome = opcional("NOME_ALMOXARIFADO")) nome->SetAsString(almoxarifado);
    // 18. An import through an intermediary names it.
    if (const int intermediador = c_.item.tipoIntermediador();
        (intermediador == 1 || intermediador == 2) &&
        c("IMPORT_ID_ENTIDADE_INTER")->IsNull())
        RecusaItem("Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, verifique!",
                   ui::mtWarning, TCampoItemNota::Intermediador, false);
    // 19. A return of a consignment names its remittance note.
    if (*c_.realizaApontamentoRetornoNotaRemessa == 1) {
        // The note's number is required only when the category works by remittance notes; an empty
        // field read as 0 is refused.
        if (NumeroDoCampo(c("NOTA_REMESSA")) == 0)
            RecusaItem(
                "Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de "
                "Retorno por Nota de Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!",
                ui::mtError, TCampoItemNota::NotaRemessa, false);
    } else {
        // Under any other category the number is cleared on every post, so none is left over from
        // a category that used it.
        c("NOTA_REMESSA")->Clear();
    }
    // 20. A new CFOP brings its DIEF operation, unless the clerk chose one in this same edit.
    if (db::Field* dief = opcional("OPERACAO_ST_DIEF")) {
        db::Field* cfop = c("CODIGO_NATUREZA_OPERACAO");
        // Both old values are needed: the one of the CFOP tells whether it changed in this edit,
        // the one of the DIEF operation tells whether the clerk touched it as well.
        const db::Value cfopAntes = cfop->OldValue(), diefAntes = dief->OldValue();
        // The old CFOP is brought to an integer to be compared with the current key. A new row has
        // no old value and gives 0, so any CFOP typed on it counts as changed.
        const std::int64_t antes = cfopAntes.IsInteger() ? cfopAntes.Integer()
                                   : cfopAntes.IsFloat() ? static_cast<std::int64_t>(std::llround(cfopAntes.Float()))
                                   : cfopAntes.IsText()  ? core::StrToInt64Def(cfopAntes.Text(), 0)
                                                         : 0;
        // An old value that is neither text nor null falls back to the current text, which makes
        // the comparison below treat the operation as untouched.
        const std::string diefLido = diefAntes.IsText() ? diefAntes.Text() : diefAntes.IsNull() ? "" : dief->AsString();
        // If the CFOP goes from 1101 to 1102 and the operation still reads as before, it is worked
        // out again. If the operation was changed in the same edit, the clerk's choice stays.
        if (antes != ChaveDoCampo(cfop) && diefLido == dief->AsString()) {
            // The ICMS ST charged and the ICMS ST retained are added, so either of them is enough
            // to make the amount positive. No matching operation leaves the field null.
            const Variant operacao =
                OperacaoSTDief("'DE','FE'", NumeroDoCampo(cfop),
                               NumeroDoCampo(c("VALOR_ICMS_ST")) + NumeroDoCampo(c("VALOR_ICMS_ST_RETIDO")));
            dief->SetValue(operacao.IsNull() ? db::Value() : db::Value(operacao.AsString()));
        }
    }
    // 21. The ICMS situation exists and, when it reduces the base, the reduction is typed.
    if (!c("CODIGO_SITUACAO_TRIBUTARIA")->IsNull()) {
        // The parameter is declared as text before it is set, so a code such as 020 is compared
        // with its leading zero.
        auto st = NovaQuery(eventos_sql::Q_SituacaoReducao);
        st->ParamByName("CODIGO_SITUACAO_TRIBUTARIA")->SetDataType(db::FieldType::String);
        st->ParamByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(c("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        st->Open();
        if (st->IsEmpty()) RecusaItem("Código Situação Tributária ICMS inválido!");
        // The first column marks a situation that reduces the base. Such a code with REDUCAO_ICMS
        // at 0 is refused; with a reduction typed, or a code without the mark, the post goes on.
        if (NumeroDoCampo(st->Fields(0)) > 0 && NumeroDoCampo(c("REDUCAO_ICMS")) == 0)
            RecusaItem(
                "Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a Aliquota "
                "de Redução.",
                ui::mtError, TCampoItemNota::ReducaoIcms);
    }
    // 22. A double DIFAL base needs the internal rate.
    if (Campo("FORMA_CALCULO_DIFAL")->AsString() == "D" && NumeroDoCampo(c("DIFERENCIAL_ALIQUOTA")) > 0 &&
        NumeroDoCampo(c("ALIQUOTA_ICMS_INTERNO")) <= 0)
        RecusaItem(
            "Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao "
            "Diferencial de Alíquota.",
            ui::mtError, TCampoItemNota::AliquotaInterna);
}

// ---------------------------------------------------------------------------------------
// After post

void TEventosItensNota::Q_Item_EntradaAfterPost(db::DataSet* DataSet) {
    // The same early exit as before the post, so ticking rows neither writes items nor
    // recalculates anything. An item whose unit value or goods value is zero or less stops here
    // too, before the write below.
    if (*c_.selecao || SoSelecao(DataSet) || DataSet->FieldByName("CODIGO_MATERIAL")->IsNull() ||
        NumeroDoCampo(DataSet->FieldByName("VALOR_UNITARIO_ITEM")) <= 0 ||
        NumeroDoCampo(DataSet->FieldByName("VALOR_MERCADORIA")) <= 0)
        return;
    // The order matters from here on: the statements that follow read the items from the database,
    // so the cache must be written before the totals are summed and the tax lines generated. The
    // header values are summed twice, before Valor_Total and again at the end, so that they also
    // take in what the steps between have changed.
    db::Query* q = c_.Q_Item_Entrada;
    // 1. The item is written at once.
    compras::GravaCache(*q);
    // 2. The header's discount follows the items' own discounts.
    if (!c_.DBEdit8->Enabled()) c_.item.ajustaDescontoNota(0);
    // 3.
    AtualizaValorNota();
    // Runs after the header has received the items' ST, freight and import tax.
    c_.itens->Valor_Total();
    // 4. Materials bought by grade are not changed on the item.
    c_.item.travaMaterial(Configuracao("compra_grade") == 1);
    // 5. An invoice entered before the cost system started keeps its entry date.
    {
        // The entry date is locked only when both dates exist and the start lies later. An entry
        // one day before the start locks the field; an entry on the start day, or a missing
        // setting, leaves it enabled.
        const Variant inicio = LeConfiguracao("Data_Sistema_Custo_NE");
        db::Field* entrada = Campo("DATA_ENTRADA");
        c_.DBDateEdit1->SetEnabled(!(!inicio.IsNull() && !inicio.IsEmpty() && !entrada->IsNull() &&
                                  inicio.AsDateTime() > entrada->AsDateTime()));
    }
    // 6. The automatic tax lines follow the items.
    GeraTributacaoItens(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    // 7. The item's asset serials and plates, as now stored.
    c_.item.reabreSeriePlaca();
    // 8.
    AtualizaValorNota();
}

// Deletes the automatic lines before generating them, so calling it again for the same invoice
// does not pile up duplicates. It reads stored items, hence callers write their changes first.
void TEventosItensNota::GeraTributacaoItens(std::int64_t sequencialNota) {
    ExecNota(eventos_sql::Q_ExcluiTributacaoAutomatica, "SEQUENCIAL_NOTA_ENTRADA", sequencialNota);
    ExecNota(eventos_sql::Q_GeraTributacaoItem, "sequencial_nota", sequencialNota);
}

// ---------------------------------------------------------------------------------------
// Selection, edit and delete

void TEventosItensNota::Q_Item_EntradaBeforeEdit(db::DataSet*) { *c_.selecao = false; }
// Clearing the flag when a row starts to be edited or inserted makes sure a real change is never
// taken for a tick and posted without its checks.
void TEventosItensNota::Q_Item_EntradaBeforeInsert(db::DataSet*) { *c_.selecao = false; }

void TEventosItensNota::b_MarcarTodosClick(ui::Component*) { MarcaTodosItens(1); }
void TEventosItensNota::b_DesmarcarTodosClick(ui::Component*) { MarcaTodosItens(0); }

void TEventosItensNota::MarcaTodosItens(int valor) {
    db::Query* q = c_.Q_Item_Entrada;
    // A closed item query has no rows to mark and no position to return to.
    if (!q->Active()) return;
    q->DisableControls();
    const int onde = q->RecNo();
    // Restores the state even when a post throws. The old position is used only if it still
    // exists, and it is restored while the flag is still set after a marked row, so the scroll
    // handler does not query for the order history on the way back.
    struct Volta {
        bool* selecao;
        db::Query* q;
        int onde;
        ~Volta() {
            if (q->Active() && onde > 0 && onde <= q->RecordCount()) q->SetRecNo(onde);
            q->EnableControls();
            *selecao = false;
        }
    } volta{c_.selecao, q, onde};
    for (q->First(); !q->Eof(); q->Next()) {
        // Each row gets its own edit and post. With the flag set in between, the before-post and
        // after-post handlers both return at once, so marking a long invoice runs no tax
        // calculation.
        q->Edit();
        q->FieldByName("SELECIONADO")->SetAsFloat(valor);
        // Set after the edit: the edit itself clears it.
        *c_.selecao = true;
        q->Post();
    }
}

void TEventosItensNota::Q_Item_EntradaBeforeDelete(db::DataSet* DataSet) {
    *c_.selecao = false;
    // The key is taken while the row still exists. Both questions come before the first deletion,
    // so a No to either leaves the item and its dependants untouched.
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
        // The adjustment is searched by material and invoice, not by item key.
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
    // What hangs on the item, its import additions, its assets and their locations, is removed by
    // item key while the item itself is still there.
    for (const std::vector<std::string>* texto : {&eventos_sql::Q_ExcluiAdicao, &eventos_sql::Q_ExcluiBem, &eventos_sql::Q_ExcluiLocalizacaoBem})
        ExecNota(*texto, "SEQUENCIAL_ITEM_ENTRADA", item);
    // After this the discount is adjusted with the item's own amount negated, because its row is
    // still stored: a discount of 15 is passed as -15. The after-post handler passes 0, since the
    // rows then already hold the right values.
    c_.item.excluiCiap(item);
    // The header's discount as if this item's own discount were gone.
    if (!c_.DBEdit8->Enabled()) c_.item.ajustaDescontoNota(-NumeroDoCampo(DataSet->FieldByName("VALOR_DESCONTO_ITEM")));
}

// ---------------------------------------------------------------------------------------
// Scrolling, the grid and its quick search

void TEventosItensNota::Q_Item_EntradaBeforeScroll(db::DataSet*) { c_.grd_ItensEntrada->FullCollapse(); }

void TEventosItensNota::Q_Item_EntradaAfterScroll(db::DataSet* DataSet) {
    // Marking walks through every row; without this exit each step would refresh the supplier's
    // code and run the order query.
    if (*c_.selecao) return;
    c_.item.mostraCodigoFornecedor(DataSet->FieldByName("CODIGO_MATERIAL_FORNECEDOR")->AsString());
    AtualizaBotaoHistoricoOC();
}

void TEventosItensNota::AtualizaBotaoHistoricoOC() {
    // No linked order, or none holding the material: the same answer, one statement.
    bool mostra = false;
    // The fields are read only with an open, non-empty item query and an open header. In any other
    // state the button is simply hidden.
    if (c_.Q_Item_Entrada->Active() && !c_.Q_Item_Entrada->IsEmpty() && c_.cabecalho()->Active()) {
        auto q = NovaQuery(eventos_sql::Q_MaterialOrdemCompra);
        ParamChaveItem(q.get(), "codigo_material", ChaveDoCampo(c_.Q_Item_Entrada->FieldByName("CODIGO_MATERIAL")));
        ParamChaveItem(q.get(), "sequencial_nota_entrada", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
        q->Open();
        mostra = !q->IsEmpty();
    }
    c_.b_Historico_OC->SetVisible(mostra);
}

// The button stays hidden until the next scroll of the items, which works out its visibility
// again.
void TEventosItensNota::view_ItensEntradaGroupRowCollapsed(ui::Component*, const std::string&) {
    c_.b_Historico_OC->SetVisible(false);
}

void TEventosItensNota::DS_Item_EntradaStateChange(db::DataSource*) {
    // The tick column is locked while a row is being edited or inserted. A changed tick makes the
    // post handlers return early, so a tick added to an item's other changes would let these
    // through without checks or recalculation.
    const db::DataSetState estado = c_.Q_Item_Entrada->State();
    if (ui::GridColumn* sel = c_.grd_ItensEntrada->ColumnByField("SELECIONADO"))
        sel->SetReadOnly(estado == db::DataSetState::Edit || estado == db::DataSetState::Insert);
}

void TEventosItensNota::cbCampoPesqClick(ui::Component*) {
    // An empty text makes edtPesqChange return at once, so switching the field does not move the
    // current row. The focus is set only on a box that is showing and can take it.
    c_.edtPesq->SetText("");
    if (c_.edtPesq->Showing() && c_.edtPesq->CanFocus()) c_.edtPesq->SetFocus();
}

// The field is chosen from the list only: typed keys are dropped.
void TEventosItensNota::cbCampoPesqKeyPress(ui::Component*, ui::Char& Key) { Key = 0; }

void TEventosItensNota::edtPesqChange(ui::Component*) {
    const std::string texto = c_.edtPesq->Text();
    if (texto.empty() || !c_.Q_Item_Entrada->Active()) return;
    // The invoice key is the first part of both searches, so a match is sought only among the rows
    // of this invoice.
    const db::Value nota(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    // An index of 0, or -1 with nothing chosen, searches by code; any later entry searches by
    // name.
    if (c_.cbCampoPesq->ItemIndex() <= 0) {
        std::int64_t codigo = 0;
        // A code that is no number is no search: the box is emptied.
        if (!core::TryStrToInt64(core::Trim(texto), codigo)) {
            c_.edtPesq->SetText("");
            return;
        }
        c_.Q_Item_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA;CODIGO_MATERIAL", {nota, db::Value(codigo)},
                               db::loCaseInsensitive | db::loPartialKey);
    } else {
        // The search runs at each keystroke with a partial key and without regard to case, so
        // typing "par" stops at the first material whose name begins with "PAR". Without a match
        // the current row stays.
        c_.Q_Item_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA;NOME_MATERIAL", {nota, db::Value(texto)},
                               db::loCaseInsensitive | db::loPartialKey);
    }
}

// ---------------------------------------------------------------------------------------
// Header values from the items

void TEventosItensNota::AtualizaValorNota() {
    // The sums come from the stored items, so an item's change must be written before this is
    // called, otherwise the header receives the earlier totals.
    auto v = NovaQuery(eventos_sql::Q_ValoresItens);
    ParamChaveItem(v.get(), "sequencial_nota_entrada", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    v->Open();
    // Assigning a field needs the header in edit; the same state is restored after the save for
    // whatever the caller assigns next.
    if (!EmEdicao()) c_.cabecalho()->Edit();
    Campo("SUBSTITUICAO_ICMS")->SetAsFloat(NumeroDoCampo(v->FieldByName("valor_total_icms_st")));
    Campo("FRETE")->SetAsFloat(NumeroDoCampo(v->FieldByName("valor_frete")));
    Campo("VALOR_IMPOSTO_IMPORTACAO")->SetAsFloat(NumeroDoCampo(v->FieldByName("valor_imposto_importacao")));
    c_.grava();
    c_.cabecalho()->Edit();
}

void TEventosItensNota::PesoNota() {
    // Only fills in the two weights from the stored items. It neither puts the header in edit nor
    // saves it, so the caller must have it in edit or insert and save it later.
    auto p = NovaQuery(eventos_sql::Q_PesoNota);
    ParamChaveItem(p.get(), "SEQUENCIAL_NOTA_ENTRADA", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    p->Open();
    Campo("PESO_BRUTO")->SetAsFloat(NumeroDoCampo(p->FieldByName("PESO_BRUTO_NOTA")));
    Campo("PESO_LIQUIDO")->SetAsFloat(NumeroDoCampo(p->FieldByName("PESO_LIQUIDO_NOTA")));
}

void TEventosItensNota::DBEdit7Enter(ui::Component*) {
    *c_.antigoTotalProdutos = NumeroDoCampo(Campo("TOTAL_PRODUTOS"));
    // The old total has already been remembered above, for every category; the rest concerns only
    // those that ask for bulletins.
    if (*c_.solicitarBoletimOcorrencia != 1) return;
    // A return's products are its bulletins' goods: typed anew only while none is linked.
    if (c_.temBoletins()) {
        ui::MessageDlg("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na Nota "
                       "de Entrada ",
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    // The value is zeroed only when the header takes changes; a header merely being viewed keeps
    // its total.
    if (EmEdicao() || EmInsercao()) Campo("TOTAL_PRODUTOS")->SetAsFloat(0);
}

// The amount on entering the field is what RecalculaImpostoItens later compares with the new one,
// and puts back when the clerk declines.
void TEventosItensNota::DBEdit9Enter(ui::Component*) {
    *c_.antigasDespesas = NumeroDoCampo(Campo("DESPESAS_ACESSORIAS"));
}

// ---------------------------------------------------------------------------------------
// The header values spread over the items again

void TEventosItensNota::RecalculaImpostoItens() {
    *c_.novosDescontos = NumeroDoCampo(Campo("DESCONTOS"));
    // 1.
    if (*c_.novasDespesas > 0 && *c_.novoTotalProdutos == 0 && NumeroDoCampo(Campo("VALOR_SERVICO")) == 0) {
        ui::MessageDlg("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!", ui::mtError,
                       {ui::mbOK});
        // The cursor goes back to the products value, and the Abort stops the caller before
        // anything is spread.
        if (c_.DBEdit7->CanFocus()) c_.DBEdit7->SetFocus();
        core::Abort();
    }
    // 2.
    if (*c_.novoTotalProdutos == *c_.antigoTotalProdutos && *c_.novosDescontos == *c_.antigosDescontos &&
        *c_.novasDespesas == *c_.antigasDespesas)
        return;
    // A change of the total alone has nothing to spread when there is no discount or expense, old
    // or new: from 100 to 150 with all four at 0 ends here. If an old expense of 20 was removed,
    // it goes on, because the items still carry their shares.
    if (*c_.novasDespesas <= 0 && *c_.antigasDespesas <= 0 && *c_.novosDescontos <= 0 && *c_.antigosDescontos <= 0)
        return;
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    // 3. Items changed by hand lose their changes only when the clerk says so.
    {
        // One query answers two things: without items there is nothing to recompute, and a manual
        // tax change on them calls for the question.
        auto m = NovaQuery(eventos_sql::Q_TributacaoManual);
        ParamChaveItem(m.get(), "sequencial_nota_entrada", nota);
        m->Open();
        if (NumeroDoCampo(m->FieldByName("qtd_itens")) <= 0) return;
        if (NumeroDoCampo(m->FieldByName("tributacao_alterada_manual")) == 1 &&
            ui::MessageDlg("Existem tributações que foram alteradas manualmente, devido a essa alteração as "
                           "tributações serão reprocessadas e as alterações manuais serão perdidas, deseja continuar?",
                           ui::mtWarning, {ui::mbYes, ui::mbNo}) != ui::mrYes) {
            // Declining restores the header's three values and the remembered new ones alike. The
            // next call then finds old and new equal and does not ask again.
            if (!EmEdicao() && !EmInsercao()) c_.cabecalho()->Edit();
            Campo("TOTAL_PRODUTOS")->SetAsFloat(*c_.antigoTotalProdutos);
            Campo("DESCONTOS")->SetAsFloat(*c_.antigosDescontos);
            Campo("DESPESAS_ACESSORIAS")->SetAsFloat(*c_.antigasDespesas);
            *c_.novoTotalProdutos = *c_.antigoTotalProdutos;
            *c_.novosDescontos = *c_.antigosDescontos;
            *c_.novasDespesas = *c_.antigasDespesas;
            return;
        }
    }
    // 4. Item by item, each written and committed on its own.
    db::Query* q = c_.Q_Item_Entrada;
    // Read again before the loop, so the calculation starts from the stored rows and not from
    // values left in the open query.
    c_.itens->AbreItens();
    double descontoNota = 0;
    {
        // The header's discount is spread only when this query gives 0. With 50 on the header, a
        // result of 0 spreads 50, and a result of 20 spreads nothing, as the discount is already
        // on the items.
        auto d = NovaQuery(eventos_sql::Q_DescontoItens);
        ParamChaveItem(d.get(), "sequencial_nota_entrada", nota);
        d->Open();
        descontoNota = NumeroDoCampo(d->Fields(0)) == 0 ? NumeroDoCampo(Campo("DESCONTOS")) : 0;
    }
    const double despesasNota = NumeroDoCampo(Campo("DESPESAS_ACESSORIAS"));
    // Services count in the total by which discount and expenses are shared, not the products
    // alone.
    const double totalNota = NumeroDoCampo(Campo("TOTAL_PRODUTOS")) + NumeroDoCampo(Campo("VALOR_SERVICO"));
    for (q->First(); !q->Eof(); q->Next()) {
        auto c = [q](const char* nome) { return NumeroDoCampo(q->FieldByName(nome)); };
        const std::int64_t item = ChaveDoCampo(q->FieldByName("SEQUENCIAL_ITEM_ENTRADA"));
        try {
            // Variables and not plain arguments, because the calculation writes its results back
            // into them; the two shares start at 0 and are filled by the call.
            double aliquota = c("ICMS"), reducao = c("REDUCAO_ICMS"), base = c("BASE_CALCULO_ICMS");
            double valorIcms = c("VALOR_ICMS_NFE"), rateioDesconto = 0, rateioDespesa = 0;
            // A taxed item goes the general way; any other has no ICMS, only its base.
            const bool tributado = c("CODIGO_TIPO_TRIBUTACAO") == 1;
            // The item's IPI enters the calculation only when it is flagged as part of the ICMS
            // base: 30 of IPI is passed as 30 with the flag at 1, and as 0 otherwise.
            CalculaICMSItemEntrada(aliquota, reducao, base, descontoNota, c("VALOR_MERCADORIA"), totalNota, despesasNota,
                                   c("DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? c("VALOR_IPI") : 0, c("VALOR_FRETE"),
                                   tributado ? 1 : 0, 0, rateioDesconto, rateioDespesa, valorIcms, 1, 1, nota, item,
                                   c("NAO_CONSIDERA_DESCONTO") == 1 ? 1 : 0, tributado ? 2 : 0, 0);
            // The shares from before this calculation, still held by the open row. The
            // distribution statement needs old and new together to move its lines from one to the
            // other.
            const double descontoAntes = c("DESCONTO_NOTA"), despesasAntes = c("DESPESAS_ACESSORIAS");
            auto u = NovaQuery(eventos_sql::Q_Atualiza_Item);
            ParametroNumero(u.get(), "despesas_acessorias", rateioDespesa);
            ParametroNumero(u.get(), "icms", aliquota);
            ParametroNumero(u.get(), "reducao_icms", reducao);
            ParametroNumero(u.get(), "base_calculo_icms", base);
            ParametroNumero(u.get(), "valor_icms_nfe", valorIcms);
            // The item's taxes are now calculated ones, so the mark is cleared and the next
            // recomputation has no manual change to ask about.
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
            // An abort passes unchanged, keeping it silent; wrapped like the other errors it would
            // reach the clerk as a message.
            throw;
        } catch (const std::exception& e) {
            // The items before this one stay recomputed: the clerk is told where it stopped.
            throw core::Exception("Recálculo interrompido no item " + std::to_string(item) + " (material " +
                                  core::DecimalText(c("CODIGO_MATERIAL")) + "): " + e.what());
        }
    }
    // Runs after the last item, because the rest can be measured only against the sum of all
    // stored shares.
    AjustaArredondamentoRateio(NumeroDoCampo(Campo("DESCONTOS")), despesasNota, nota);
    // The loop and the rounding wrote straight to the database, so the open rows are read again,
    // and the tax lines are generated last, from the final values.
    c_.itens->AbreItens();
    GeraTributacaoItens(nota);
    *c_.antigoTotalProdutos = *c_.novoTotalProdutos;
    *c_.antigosDescontos = *c_.novosDescontos;
    *c_.antigasDespesas = *c_.novasDespesas;
}

// ---------------------------------------------------------------------------------------
// Rounding rest

void TEventosItensNota::AjustaArredondamentoRateio(double descontos, double despesas_acessorias,
                                                             std::int64_t sequencial_nota_entrada) {
    // 1. The rest on the largest item, when the items add up to the invoice.
    auto r = NovaQuery(eventos_sql::Q_RateioArredondamento);
    ParamChaveItem(r.get(), "sequencial_nota_entrada", sequencial_nota_entrada);
    r->Open();
    // Stays 0 while no item has been corrected, which also skips the distribution step below.
    std::int64_t ajustado = 0;
    if (!r->IsEmpty()) {
        auto c = [&r](const char* nome) { return NumeroDoCampo(r->FieldByName(nome)); };
        // The rest is placed only when the items add up to the invoice to the cent. With items
        // still to be typed, the difference would be a missing item's share and not a rounding
        // rest.
        if (core::RoundDecimal(c("total_produtos"), 2) == core::RoundDecimal(c("soma_valor_total"), 2) &&
            (descontos > 0 || despesas_acessorias > 0)) {
            // A discount of 100 over three equal items gives 33.33 each, 99.99 in all, so 0.01
            // goes to the chosen item. Shares that add up to 100.01 give -0.01 and take the cent
            // away.
            const double difDesconto = core::RoundDecimal(descontos - c("soma_desconto"), 2);
            const double difDespesas = core::RoundDecimal(despesas_acessorias - c("soma_acrescimo"), 2);
            if (difDesconto != 0 || difDespesas != 0) {
                // Discount and expenses are corrected by one statement on the same item; whichever
                // has no rest is passed as 0.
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
        // The correction above changed the item's value but not the lines that distribute it among
        // cost objects. Whatever still differs is added to the one line this query returns.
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
    // The query works out each corrected unit value from the header's discount and total products.
    // It is reached even when no rest was found, since a new discount changes the unit values
    // anyway.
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

void TEventosItensNota::habilitaDesabilitaCampos() {
    // The item query must be open, as its being empty or not decides the lock below.
    if (!c_.Q_Item_Entrada->Active()) c_.itens->AbreItens();
    auto t = NovaQuery(eventos_sql::Q_QuantidadeTitulos);
    ParamChaveItem(t.get(), "SEQUENCIAL_NOTA_ENTRADA", Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    t->Open();
    // One item or one title is enough to lock the fields that identify the invoice; they are free
    // again only when both are gone.
    const bool preso = !c_.Q_Item_Entrada->IsEmpty() || NumeroDoCampo(t->Fields(0)) > 0;
    // The edits are found by the column they are bound to, not by name, so every DBEdit on one of
    // these columns is locked, wherever it sits on the form.
    for (int n = 0; n < c_.dono->ComponentCount(); ++n) {
        auto* e = dynamic_cast<ui::DBEdit*>(c_.dono->Components(n));
        if (!e) continue;
        const std::string f = e->DataField();
        if (f == "NOTA_ENTRADA" || f == "DOCUMENTO" || f == "NUMERO_COMPLEMENTO" || f == "CODIGO_FORNECEDOR" ||
            f == "CGC_FORNECEDOR" || f == "CODIGO_INDICE" || f == "ESPECIE" || f == "SERIE") {
            // The invoice number has a second condition: even on an invoice without items or
            // titles it opens only while DBEdit28 is enabled.
            const bool numero = f == "NOTA_ENTRADA";
            e->SetEnabled(!preso && (!numero || c_.DBEdit28->Enabled()));
        } else if (f == "DATA_EMISSAO") {
            e->SetEnabled(!preso);
            e->SetReadOnly(preso);
        }
    }
    // This is not the last word on the entry date: PageControl1Change may set it again in its step
    // 10.
    c_.DBDateEdit1->SetEnabled(!preso);
    c_.DBDateEdit1->SetReadOnly(preso);
}

void TEventosItensNota::HabilitaTela(bool enabled) {
    // Goes through the form's own components, so a page or group box added later follows the
    // screen state without being listed here.
    for (int n = 0; n < c_.dono->ComponentCount(); ++n) {
        ui::Component* c = c_.dono->Components(n);
        if (auto* t = dynamic_cast<ui::TabSheet*>(c)) {
            // The page of the divergences the console holds stays usable: the hand-over is
            // taken back from there.
            if (t != c_.TabSheetConferencia && t != c_.tbsDivergenciaCompra && t != c_.TabSheetItens) t->SetEnabled(enabled);
        } else if (auto* g = dynamic_cast<ui::GroupBox*>(c)) {
            // Unlike the pages, the group boxes have no exceptions: each one follows the screen
            // state, including those on a page left usable.
            g->SetEnabled(enabled);
        }
    }
    c_.B_Grava->SetEnabled(enabled);
    // Stays enabled on a closed screen, because sending closes the screen and the same button has
    // to take the invoice back.
    c_.b_EnviarAnalise->SetEnabled(true);
}

void TEventosItensNota::ReabreNotasReferenciadas() {
    // The query is closed first, so that the new key takes effect when it opens again.
    c_.Q_VerificaNotasReferenciadas->Close();
    ParamChaveItem(c_.Q_VerificaNotasReferenciadas, "sequencial_nota_entrada",
                   Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    c_.Q_VerificaNotasReferenciadas->Open();
}

void TEventosItensNota::PageControl1Change(ui::Component*) {
    const std::int64_t nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger();
    ui::TabSheet* pagina = c_.PageControl1->ActivePage();
    // 1. On every change.
    ReabreNotasReferenciadas();
    // 2. The taxes page makes the lines of an invoice that has none.
    if (pagina == c_.TabSheetImpostos) {
        auto e = NovaQuery(eventos_sql::Q_ExisteTributacao);
        ParamChaveItem(e.get(), "SEQUENCIAL_NOTA_ENTRADA", nota);
        e->Open();
        // Lines are generated only when none exist, so opening the page again neither repeats them
        // nor replaces those already there.
        if (e->IsEmpty()) ExecNota(eventos_sql::Q_GeraTributacaoItem, "sequencial_nota", nota);
        c_.carregaImpostos();
    }
    // 3. The items page reads the items again; with the setting on, an invoice without items
    // gets them from its tax lines.
    if (pagina == c_.TabSheetItens) {
        // The generation runs only if this fresh reading finds no item. After it the items are
        // opened a second time, since the new rows were created in the database.
        c_.itens->AbreItens();
        if (c_.Q_Item_Entrada->IsEmpty() && *c_.gerarItemEntrada == 1) {
            // The statement works on what is stored, so pending header changes are saved first. An
            // invoice in situation "F" is not written to.
            if (Campo("SITUACAO")->AsString() != "F") GravaCabecalho();
            ExecNota(eventos_sql::Q_GeraItemEntrada, "sequencial_nota", nota);
            c_.itens->AbreItens();
        }
        // 3.3 The quick search starts again by code.
        c_.cbCampoPesq->SetItemIndex(0);
        c_.edtPesq->SetText("");
        // The page may be disabled by the screen state, so the focus is moved only when page and
        // box can both take it.
        if (c_.TabSheetItens->Enabled() && c_.edtPesq->Showing() && c_.edtPesq->CanFocus()) c_.edtPesq->SetFocus();
        // 3.4 The remittance note shows where the category returns consignments by it.
        if (ui::GridColumn* remessa = c_.grd_ItensEntrada->ColumnByField("NOTA_REMESSA"))
            remessa->SetVisible(*c_.realizaApontamentoRetornoNotaRemessa == 1);
    }
    // 4.
    c_.RecepcaoFisicaDBProduto->SetWidth(*c_.larguraColuna);
    // Follows the items step, because items generated there already lock the identifying fields.
    habilitaDesabilitaCampos();
    // 5.
    c_.arrumaRecepcaoFisica();
    // 6. The conference page reads the divergences and the reception again.
    if (pagina == c_.TabSheetConferencia) c_.abreConferencia();
    // 7.
    if (pagina == c_.TabSheetEquipamento) c_.abreHistoricoEquipamento();
    // 8. The financial page: the invoice is saved first, so the database distributes what is
    // stored; only an invoice of the cost system gets its freight distribution.
    if (pagina == c_.TabSheetCusto) {
        if (Campo("SITUACAO")->AsString() != "F") GravaCabecalho();
        const Variant inicio = LeConfiguracao("Data_Sistema_Custo_NE");
        db::Field* entrada = Campo("DATA_ENTRADA");
        // Both dates must be present and the entry must not precede the start; an entry on the
        // start day belongs to the cost system. Only then is the freight distribution generated,
        // before the distribution is opened to show it.
        const bool custo = !inicio.IsNull() && !inicio.IsEmpty() && !entrada->IsNull() &&
                           !(inicio.AsDateTime() > entrada->AsDateTime());
        c_.GrCusto->SetVisible(custo);
        if (custo) ExecNota(eventos_sql::Q_GeraCustoNotaFrete, "sequencial_nota", nota);
        c_.abreDistribuicao();
    }
    // 9. An invoice whose items page is hidden gets its items from its tax lines on every change.
    if (!c_.TabSheetItens->TabVisible()) {
        auto e = NovaQuery(eventos_sql::Q_ExisteTributacao);
        ParamChaveItem(e.get(), "SEQUENCIAL_NOTA_ENTRADA", nota);
        e->Open();
        // Without tax lines there is nothing to make items from, so neither the save nor the
        // generation runs.
        if (!e->IsEmpty()) {
            if (Campo("SITUACAO")->AsString() != "F") GravaCabecalho();
            ExecNota(eventos_sql::Q_GeraItemEntrada, "sequencial_nota", nota);
        }
    }
    // 10. An invoice new when the form opened keeps its entry date once it has titles.
    if (*c_.auxT == 0) {
        // Replaces the lock set in step 4, where items alone were enough: an invoice with items
        // but no titles has its entry date open again here.
        const bool titulos = c_.temTitulos();
        c_.DBDateEdit1->SetEnabled(!titulos);
        c_.DBDateEdit1->SetReadOnly(titulos);
    }
    // 11.
    if (pagina == c_.TabSheetImpostos) c_.abreOutrosImpostos();
    // 13.
    if (pagina == c_.TabSheetCusto) c_.reabreFinanceiro();
    // 16.
    c_.verificaWorkflow();
}
