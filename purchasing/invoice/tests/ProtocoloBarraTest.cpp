// Where the payment protocol's button stands on the invoice form's tool bar: apart from the
// others, at 510 where the company writes divergences off directly and at 646 where it goes by
// workflow, each show of the form putting it there again; the other buttons flow from the left.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "platform/ui/ExtCtrls.h"
#include "purchasing/invoice/tests/BaseNotaAberta.h"

namespace {

class ProtocoloBarra : public ::testing::Test, protected compras_teste::BaseNotaAberta {
protected:
    ProtocoloBarra() { Nota(1); }
};

TEST_F(ProtocoloBarra, TheProtocolButtonStandsWhereTheCompanysWriteOffPutsIt) {
    t.Insert("KORVA_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FORMA_BAIXAR_DIVERGENCIA", 1}});
    Abre(1);
    for (auto [forma, esquerda] : {std::pair{1, 646}, {0, 510}, {2, 646}}) {
        SCOPED_TRACE(forma);
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = " + std::to_string(forma));
        d->FormShow(d);
        EXPECT_EQ(d->btnProtocolo->Left(), esquerda);
        EXPECT_TRUE(d->btnProtocolo->Visible());
        // The rest of the row flows from the left and ends before it.
        auto* barra = dynamic_cast<ui::ToolBar*>(d->btnProtocolo->Parent());
        ASSERT_NE(barra, nullptr);
        int x = 0;
        for (ui::Control* c : barra->ButtonOrder()) {
            if (!c->Visible() || c == d->btnProtocolo) continue;
            EXPECT_EQ(c->Left(), x) << c->Name();
            x += c->Width();
        }
        EXPECT_LT(x, esquerda);
    }
}

}  // namespace
