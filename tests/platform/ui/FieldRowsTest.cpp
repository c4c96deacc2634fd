#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/ToolBar.h"
#include "tests/platform/ui/NotesFixture.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::ui;
using test::Notes;

namespace {

struct Janela {
    Notes notas;
    db::DataSource fonte{QStringLiteral("DS"), &notas.Q_Nota};
    QWidget form;
};

QString textoDe(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return {};
}

} // namespace

// Each kind makes its own control, named as the row writes it and bound to
// the row's field, showing the current row.
TEST(FieldRows, EachKindMakesItsControlBoundAndNamed) {
    Janela j;
    const struct {
        FieldRow linha;
        const char* classe;
        QString mostra;
    } casos[] = {
        {{.name = "edCliente", .field = "CLIENTE"}, "zelta::ui::DBEdit", QStringLiteral("Frigorífico Boa Vista")},
        {{.name = "txtCliente", .field = "CLIENTE", .kind = ControlKind::Text},
         "zelta::ui::DBText",
         QStringLiteral("Frigorífico Boa Vista")},
        {{.name = "edEmissao", .field = "DATA_EMISSAO", .kind = ControlKind::Date},
         "zelta::ui::DBDateEdit",
         QStringLiteral("01/03/2024")},
        {{.name = "edLivre", .kind = ControlKind::LineEdit}, "QLineEdit", QString()},
        {{.name = "btnBusca", .kind = ControlKind::Button, .hint = "Pesquisa Cliente"},
         "zelta::ui::SpeedButton",
         QStringLiteral("...")},
        {{.name = "lblAviso", .caption = "Código de Barra", .kind = ControlKind::Label},
         "QLabel",
         QStringLiteral("Código de Barra")},
        {{.name = "chkSel", .field = "SELECIONADO", .caption = "Selecionado", .kind = ControlKind::Check},
         "zelta::ui::DBCheckBox",
         QStringLiteral("Selecionado")},
        {{.name = "rgSelecao", .field = "SELECIONADO", .caption = "Seleção", .kind = ControlKind::Choice},
         "zelta::ui::DBRadioGroup",
         QStringLiteral("Seleção")},
    };
    for (const auto& c : casos) {
        QWidget* w = makeField(c.linha, &j.fonte, &j.form);
        ASSERT_TRUE(w) << c.linha.name;
        EXPECT_EQ(w->objectName(), QLatin1String(c.linha.name));
        EXPECT_STREQ(w->metaObject()->className(), c.classe) << c.linha.name;
        EXPECT_EQ(w->parentWidget(), &j.form);
        EXPECT_EQ(textoDe(w), c.mostra) << c.linha.name;
        if (auto* d = dynamic_cast<DataControl*>(w)) {
            EXPECT_EQ(d->dataSource(), c.linha.field ? &j.fonte : nullptr) << c.linha.name;
            EXPECT_EQ(d->dataField(), QString::fromLatin1(c.linha.field)) << c.linha.name;
        }
    }
    auto* botao = j.form.findChild<SpeedButton*>(QStringLiteral("btnBusca"));
    EXPECT_EQ(botao->hint(), QStringLiteral("Pesquisa Cliente"));
}

// A box stores what the row says ("1"/"0" unless told), a click writes it at once.
TEST(FieldRows, CheckStoresTheRowsValues) {
    const struct { const char *marcado, *desmarcado; } casos[] = {{"1", "0"}, {"S", "N"}};
    for (const auto& c : casos) {
        Janela j;
        j.notas.Q_Nota.edit();
        j.notas.Q_Nota.fieldByName("SELECIONADO").setAsString(QString::fromLatin1(c.desmarcado));
        j.notas.Q_Nota.post();
        DBCheckBox* caixa = nullptr;
        makeField({.name = "chkSel",
                   .field = "SELECIONADO",
                   .kind = ControlKind::Check,
                   .into = caixa,
                   .checked = c.marcado,
                   .unchecked = c.desmarcado},
                  &j.fonte, &j.form);
        ASSERT_TRUE(caixa);
        EXPECT_FALSE(caixa->isChecked());
        caixa->click();
        EXPECT_EQ(j.notas.Q_Nota.fieldByName("SELECIONADO").asString(), QString::fromLatin1(c.marcado));
    }
}

// The read-only rule holds while the dataset is editable; the field rule lets the clerk type.
TEST(FieldRows, ReadOnlyRuleAndWidthRules) {
    Janela j;
    DBEdit *livre = nullptr, *calculado = nullptr;
    makeField({.name = "edLivre", .field = "CLIENTE", .width = 140, .into = livre}, &j.fonte, &j.form);
    makeField({.name = "edCalculado",
               .field = "VALOR_TOTAL",
               .width = 90,
               .widthRule = WidthRule::Fixed,
               .readOnly = ReadOnlyRule::Always,
               .into = calculado},
              &j.fonte, &j.form);
    j.notas.Q_Nota.edit();
    EXPECT_FALSE(livre->isReadOnly());
    EXPECT_TRUE(calculado->isReadOnly());
    EXPECT_EQ(livre->maximumWidth(), 140);
    EXPECT_EQ(livre->minimumWidth(), 0);
    EXPECT_EQ(calculado->minimumWidth(), 90);
    EXPECT_EQ(calculado->maximumWidth(), 90);

    QWidget* minimo = makeField({.name = "edMin", .width = 110, .widthRule = WidthRule::Minimum}, &j.fonte, &j.form);
    EXPECT_EQ(minimo->minimumWidth(), 110);
    EXPECT_EQ(minimo->maximumWidth(), QWIDGETSIZE_MAX);
}

// A slot typed as another control is left empty rather than holding a wrong pointer.
TEST(FieldRows, SlotOfAnotherTypeStaysEmpty) {
    Janela j;
    DBMemo* memo = reinterpret_cast<DBMemo*>(0x1);
    QWidget* w = makeField({.name = "edCliente", .field = "CLIENTE", .into = memo}, &j.fonte, &j.form);
    EXPECT_TRUE(w);
    EXPECT_EQ(memo, nullptr);
}

namespace {

// A window whose controls a table at file scope names by member.
class JanelaMembros : public QWidget {
public:
    DBEdit* edNota = nullptr;
    QLabel* lblNota = nullptr;
    SpeedButton* btnNota = nullptr;
    DBMemo* memNota = nullptr; // named by a row that makes an edit
};
// A window that keeps a member in its base, as the item forms keep the frame's.
class JanelaDerivada : public JanelaMembros {};

const FieldRow kLinhasMembros[] = {
    {.name = "edNota", .field = "NOTA_SAIDA", .label = "Nota", .into = member<&JanelaMembros::edNota>,
     .labelInto = member<&JanelaMembros::lblNota>},
    {.name = "btnNota", .kind = ControlKind::Button, .into = member<&JanelaMembros::btnNota>, .beside = true},
    {.name = "edCliente", .field = "CLIENTE", .label = "Cliente", .into = member<&JanelaMembros::memNota>},
};

} // namespace

// A table kept as data names the window's members; each window built from it
// holds its own controls, found from a control made deep inside it, and a
// member of another type stays empty.
TEST(FieldRows, TableAtFileScopeHandsEachWindowItsOwnControls) {
    Notes notas;
    db::DataSource fonte{QStringLiteral("DS"), &notas.Q_Nota};
    JanelaMembros uma;
    JanelaDerivada outra;
    outra.memNota = reinterpret_cast<DBMemo*>(0x1);
    for (JanelaMembros* j : {&uma, static_cast<JanelaMembros*>(&outra)}) {
        auto* pagina = new QWidget(j);
        auto* quadro = new QGroupBox(pagina);
        FieldGrid(quadro, &fonte).add(kLinhasMembros);
        ASSERT_TRUE(j->edNota) << "the edit reached its window";
        EXPECT_EQ(j->edNota->objectName(), QStringLiteral("edNota"));
        EXPECT_EQ(j->edNota->parentWidget(), quadro);
        ASSERT_TRUE(j->lblNota);
        EXPECT_EQ(j->lblNota->text(), QStringLiteral("Nota"));
        ASSERT_TRUE(j->btnNota);
        EXPECT_EQ(j->btnNota->objectName(), QStringLiteral("btnNota"));
        EXPECT_EQ(j->memNota, nullptr) << "an edit is no memo";
    }
    EXPECT_NE(uma.edNota, outra.edNota);
    EXPECT_TRUE(uma.isAncestorOf(uma.edNota));
    EXPECT_TRUE(outra.isAncestorOf(outra.edNota));
    // A form's own caption is not kept; a caption the row keeps is a label of its own.
    JanelaMembros formulario;
    auto* form = new QFormLayout(&formulario);
    fillForm(form, kLinhasMembros, &fonte, &formulario);
    ASSERT_TRUE(formulario.lblNota);
    EXPECT_EQ(form->labelForField(formulario.edNota->parentWidget()), formulario.lblNota);
}

// A row naming a member of a window its control is not made in stops at once
// instead of leaving the member empty for a later click to crash on.
TEST(FieldRowsDeathTest, MemberOfAnotherWindowStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto foraDaJanela = [] {
        Notes notas;
        db::DataSource fonte{QStringLiteral("DS"), &notas.Q_Nota};
        QWidget outra;
        makeField(kLinhasMembros[0], &fonte, &outra);
    };
    EXPECT_DEATH(foraDaJanela(), "edNota is made outside the window");
}

// A masked row refuses a half-typed value like every masked edit.
TEST(FieldRows, MaskIsTheEditsOwn) {
    Janela j;
    DBEdit* e = nullptr;
    makeField({.name = "edCep", .field = "CLIENTE", .mask = "99999-999;0;_", .into = e}, &j.fonte, &j.form);
    EXPECT_EQ(e->editMask(), QStringLiteral("99999-999;0;_"));
    EXPECT_FALSE(e->inputMask().isEmpty());
}

// The grid puts captions in column 0, controls in 1, what stands beside in 2
// (sharing a strip when more than one, the last stretching), and the Tab key
// goes through the controls in the table's order.
TEST(FieldRows, GridLinesBesideAndTabOrder) {
    Janela j;
    DBEdit *codigo = nullptr, *cliente = nullptr;
    SpeedButton* busca = nullptr;
    DBText* descricao = nullptr;
    DBCheckBox* libera = nullptr;
    const FieldRow linhas[] = {
        {.name = "edCodigo", .field = "NOTA_SAIDA", .label = "Nota", .into = codigo},
        {.name = "btnCodigo", .kind = ControlKind::Button, .into = busca, .beside = true},
        {.name = "txtCodigo", .field = "CLIENTE", .kind = ControlKind::Text, .into = descricao, .beside = true},
        {.name = "edCliente", .field = "CLIENTE", .label = "Cliente", .into = cliente},
        {.name = "chkLibera",
         .field = "SELECIONADO",
         .caption = "Alterar",
         .kind = ControlKind::Check,
         .into = libera,
         .beside = true},
        {.name = "chkSozinha",
         .field = "SELECIONADO",
         .label = "Marca",
         .caption = "Selecionada",
         .kind = ControlKind::Check},
        {.name = "txtSo", .field = "CLIENTE", .label = "Só texto", .kind = ControlKind::Text},
    };
    FieldGrid grade(&j.form, &j.fonte);
    grade.minimumEditWidth(110).add(linhas);
    grade.stretchBelow();
    QGridLayout* g = grade.layout();
    ASSERT_EQ(g, j.form.layout());
    EXPECT_EQ(grade.lines(), 5); // four lines and the stretch below them
    EXPECT_EQ(g->rowStretch(4), 1);
    auto em = [g](int l, int c) { return g->itemAtPosition(l, c) ? g->itemAtPosition(l, c)->widget() : nullptr; };
    EXPECT_EQ(qobject_cast<QLabel*>(em(0, 0))->text(), QStringLiteral("Nota"));
    EXPECT_EQ(em(0, 1), codigo);
    QWidget* faixa = em(0, 2);
    ASSERT_TRUE(faixa);
    EXPECT_EQ(busca->parentWidget(), faixa);
    EXPECT_EQ(descricao->parentWidget(), faixa);
    auto* lf = qobject_cast<QHBoxLayout*>(faixa->layout());
    EXPECT_EQ(lf->stretch(0), 0);
    EXPECT_EQ(lf->stretch(1), 1);
    EXPECT_EQ(em(1, 1), cliente);
    EXPECT_EQ(em(1, 2), libera);
    EXPECT_EQ(libera->text(), QStringLiteral("Alterar"));
    // A box on a line of its own: the line's caption before it, its own caption in it.
    EXPECT_EQ(qobject_cast<QLabel*>(em(2, 0))->text(), QStringLiteral("Marca"));
    EXPECT_EQ(qobject_cast<QAbstractButton*>(em(2, 1))->text(), QStringLiteral("Selecionada"));
    EXPECT_EQ(qobject_cast<QLabel*>(em(3, 0))->text(), QStringLiteral("Só texto"));
    EXPECT_EQ(em(3, 2), nullptr);
    EXPECT_EQ(codigo->minimumWidth(), 110);
    EXPECT_EQ(cliente->minimumWidth(), 110);
    EXPECT_EQ(descricao->minimumWidth(), 0);

    // Lines added later come under the ones there.
    grade.addLine("Outro", new QLabel(&j.form));
    EXPECT_EQ(qobject_cast<QLabel*>(em(5, 0))->text(), QStringLiteral("Outro"));

    // The focus chain (what Tab walks) follows the table: the code, its search,
    // its description, the client, its box.
    const QList<QWidget*> esperada = {codigo, busca, descricao, cliente, libera};
    QList<QWidget*> vistos;
    QWidget* w = &j.form;
    for (int passos = 0; passos < 100; ++passos) {
        w = w->nextInFocusChain();
        if (w == &j.form) break;
        if (esperada.contains(w)) vistos << w;
    }
    EXPECT_EQ(vistos, esperada);
}

// A form takes one line a row in the table's order, the caption before the
// control: rows beside another share its line in a strip, a row without a
// label takes the whole line, and a caption is named and kept as its row says.
// Each control is bound, read-only and as long as its row says, and Tab walks
// the controls in the table's order.
TEST(FieldRows, FormLinesFollowTheTable) {
    Janela j;
    QLabel* rotuloCliente = nullptr;
    DBEdit *nota = nullptr, *cliente = nullptr;
    DBText* nome = nullptr;
    // clang-format off
    const FieldRow linhas[] = {
        {.name = "edNota", .field = "NOTA_SAIDA", .label = "Nota", .width = 80, .readOnly = ReadOnlyRule::Always, .into = nota},
        {.name = "btnNota", .kind = ControlKind::Button, .beside = true},
        {.name = "txtNome", .field = "CLIENTE", .kind = ControlKind::Text, .into = nome, .beside = true, .fill = true},
        {.name = "edCliente", .field = "CLIENTE", .label = "Cliente", .readOnly = ReadOnlyRule::Locked, .into = cliente,
         .maxLength = 12, .labelName = "lblCliente", .labelInto = rotuloCliente},
        {.name = "grpTipo", .field = "SELECIONADO", .label = nullptr, .caption = "Tipo", .kind = ControlKind::Choice},
        {.name = "edLivre", .kind = ControlKind::LineEdit, .maxLength = 3},
    };
    // clang-format on
    auto* form = new QFormLayout(&j.form);
    QList<QPair<QString, QString>> vistos;
    const QList<QWidget*> feitos = fillForm(form, linhas, &j.fonte, &j.form, [&](QWidget* c, QLabel* rotulo) {
        vistos.append({c->objectName(), rotulo ? rotulo->objectName() + u':' + rotulo->text() : QStringLiteral("-")});
    });
    EXPECT_EQ(vistos, (QList<QPair<QString, QString>>{{QStringLiteral("edNota"), QStringLiteral(":Nota")},
                                                      {QStringLiteral("btnNota"), QStringLiteral("-")},
                                                      {QStringLiteral("txtNome"), QStringLiteral("-")},
                                                      {QStringLiteral("edCliente"), QStringLiteral("lblCliente:Cliente")},
                                                      {QStringLiteral("grpTipo"), QStringLiteral("-")},
                                                      {QStringLiteral("edLivre"), QStringLiteral("-")}}));
    ASSERT_EQ(form->rowCount(), 4);
    // Each line: its caption (null: none), the controls in its field, and whether it spans the line.
    const struct {
        const char* legenda;
        QStringList controles;
        bool inteira;
    } esperadas[] = {
        {"Nota", {QStringLiteral("edNota"), QStringLiteral("btnNota"), QStringLiteral("txtNome")}, false},
        {"Cliente", {QStringLiteral("edCliente")}, false},
        {nullptr, {QStringLiteral("grpTipo")}, true},
        {nullptr, {QStringLiteral("edLivre")}, false},
    };
    for (int l = 0; l < 4; ++l) {
        SCOPED_TRACE(l);
        const auto& e = esperadas[l];
        QLayoutItem* rotulo = form->itemAt(l, QFormLayout::LabelRole);
        QLayoutItem* campo = form->itemAt(l, e.inteira ? QFormLayout::SpanningRole : QFormLayout::FieldRole);
        ASSERT_TRUE(campo && campo->widget());
        if (e.legenda)
            EXPECT_EQ(textoDe(rotulo ? rotulo->widget() : nullptr), QString::fromUtf8(e.legenda));
        else
            EXPECT_EQ(rotulo, nullptr);
        QStringList nomes;
        if (auto* faixa = qobject_cast<QHBoxLayout*>(campo->widget()->layout()))
            for (int i = 0; i < faixa->count(); ++i) {
                EXPECT_EQ(faixa->itemAt(i)->spacerItem(), nullptr);
                EXPECT_EQ(faixa->stretch(i), i == faixa->count() - 1 ? 1 : 0);
                nomes << faixa->itemAt(i)->widget()->objectName();
            }
        else
            nomes << campo->widget()->objectName();
        EXPECT_EQ(nomes, e.controles);
    }
    // The form's own caption has the line's control as its buddy; one the window keeps has none.
    ASSERT_TRUE(rotuloCliente);
    EXPECT_EQ(form->labelForField(cliente), rotuloCliente);
    EXPECT_EQ(rotuloCliente->buddy(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(form->itemAt(0, QFormLayout::LabelRole)->widget())->buddy(),
              form->itemAt(0, QFormLayout::FieldRole)->widget());
    ASSERT_TRUE(nota && cliente && nome);
    EXPECT_EQ(nota->field(), j.fonte.dataSet()->findField(QStringLiteral("NOTA_SAIDA")));
    EXPECT_EQ(nome->text(), QStringLiteral("Frigorífico Boa Vista"));
    EXPECT_EQ(nota->maximumWidth(), 80);
    EXPECT_EQ(cliente->maxLength(), 12);
    EXPECT_EQ(qobject_cast<QLineEdit*>(feitos.last())->maxLength(), 3);
    j.notas.Q_Nota.edit();
    EXPECT_TRUE(nota->isReadOnly());
    EXPECT_FALSE(cliente->isEnabled());
    QList<QWidget*> tab;
    QWidget* w = &j.form;
    for (int passos = 0; passos < 100; ++passos) {
        w = w->nextInFocusChain();
        if (w == &j.form) break;
        if (feitos.contains(w)) tab << w;
    }
    EXPECT_EQ(tab, feitos);
}

// A strip lays its rows side by side without margins, in the rows' order: the
// row marked `fill` takes the free width, and with none marked the free width
// stays after the last control; the window sees each control as it is made.
TEST(FieldRows, StripFillsOneRowOrEndsInFreeRoom) {
    Janela j;
    DBMemo* nota = nullptr;
    const FieldRow comMemo[] = {
        {.name = "", .caption = "Observação", .kind = ControlKind::Label},
        {.name = "dbmNota",
         .field = "CLIENTE",
         .kind = ControlKind::Memo,
         .readOnly = ReadOnlyRule::Always,
         .into = nota,
         .maxHeight = 44,
         .fill = true},
    };
    QStringList vistos;
    QWidget faixa(&j.form);
    const QList<QWidget*> feitos =
        fillStrip(&faixa, comMemo, &j.fonte, [&vistos](QWidget* c) { vistos << c->objectName(); });
    ASSERT_EQ(feitos.size(), 2);
    EXPECT_EQ(feitos[1], nota);
    EXPECT_EQ(vistos, (QStringList{QString(), QStringLiteral("dbmNota")}));
    EXPECT_EQ(qobject_cast<QLabel*>(feitos[0])->text(), QStringLiteral("Observação"));
    EXPECT_EQ(nota->parentWidget(), &faixa);
    EXPECT_TRUE(nota->isReadOnly());
    EXPECT_EQ(nota->maximumHeight(), 44);
    EXPECT_EQ(nota->field(), j.fonte.dataSet()->findField(QStringLiteral("CLIENTE")));
    auto* l = qobject_cast<QHBoxLayout*>(faixa.layout());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->contentsMargins(), QMargins());
    ASSERT_EQ(l->count(), 2); // no room left after a control that fills
    EXPECT_EQ(l->stretch(0), 0);
    EXPECT_EQ(l->stretch(1), 1);

    const FieldRow semFill[] = {
        {.name = "edTipo", .field = "NOTA_SAIDA", .width = 60},
        {.name = "psqTipo", .kind = ControlKind::Button, .hint = "Pesquisa Tipo"},
    };
    QWidget outra(&j.form);
    const QList<QWidget*> botoes = fillStrip(&outra, semFill, &j.fonte);
    ASSERT_EQ(botoes.size(), 2);
    EXPECT_EQ(botoes[0]->maximumWidth(), 60);
    EXPECT_EQ(botoes[1]->toolTip(), QStringLiteral("Pesquisa Tipo"));
    auto* lo = qobject_cast<QHBoxLayout*>(outra.layout());
    ASSERT_EQ(lo->count(), 3);
    EXPECT_EQ(lo->itemAt(2)->spacerItem() != nullptr, true);
    EXPECT_EQ(lo->stretch(2), 1);
}

// One table made for two screens: each control takes the name its screen's
// table gives it, and a strip asked for no free room ends at its last control.
TEST(FieldRows, StripNamesItsControlsThroughTheWindowsTableAndMayEndWithoutRoom) {
    Janela j;
    const FieldRow linha[] = {
        {.name = "edtCodBar", .kind = ControlKind::LineEdit, .maxLength = 47},
        {.name = "dbeBloco", .field = "NOTA_SAIDA", .width = 120},
    };
    const struct {
        const char* tela;
        QStringList nomes;
    } telas[] = {
        {"Safra", {QStringLiteral("edtCodBarSafra"), QStringLiteral("dbeBlocoSafra")}},
        {"Pagfor", {QStringLiteral("ed_Codigo_Barra"), QStringLiteral("DBEdit9")}},
    };
    for (const auto& t : telas) {
        SCOPED_TRACE(t.tela);
        const QString tela = QString::fromLatin1(t.tela);
        // As a window's own table would answer: the old screen's names stand as they were.
        const NameOf nomeDe = [&tela](const char* chave) {
            const QString c = QString::fromLatin1(chave);
            if (tela == QLatin1String("Pagfor"))
                return c == QLatin1String("edtCodBar") ? QStringLiteral("ed_Codigo_Barra") : QStringLiteral("DBEdit9");
            return c + tela;
        };
        QStringList vistos;
        QWidget faixa(&j.form);
        const QList<QWidget*> feitos = fillStrip(
            &faixa, linha, &j.fonte,
            {.made = [&vistos](QWidget* c) { vistos << c->objectName(); }, .nameOf = nomeDe, .trailingRoom = false});
        EXPECT_EQ(vistos, t.nomes);
        ASSERT_EQ(feitos.size(), 2);
        EXPECT_EQ(qobject_cast<QLineEdit*>(feitos[0])->maxLength(), 47);
        EXPECT_EQ(qobject_cast<DBEdit*>(feitos[1])->field(),
                  j.fonte.dataSet()->findField(QStringLiteral("NOTA_SAIDA")));
        auto* l = qobject_cast<QHBoxLayout*>(faixa.layout());
        ASSERT_TRUE(l);
        ASSERT_EQ(l->count(), 2);
        for (int i = 0; i < l->count(); ++i) EXPECT_EQ(l->itemAt(i)->spacerItem(), nullptr);
    }
    // Without the option a line edit keeps Qt's own limit and a row makes its name as written.
    QWidget outra(&j.form);
    const FieldRow solta = {.name = "edtLivre", .kind = ControlKind::LineEdit};
    auto* e = qobject_cast<QLineEdit*>(makeField(solta, &j.fonte, &outra));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->objectName(), QStringLiteral("edtLivre"));
    EXPECT_EQ(e->maxLength(), QLineEdit().maxLength());
}

// Cells fill a line left to right and go on under it, from the line asked
// for, each control in the cell its place in the table gives it.
TEST(FieldRows, CellsFillLinesInTheTablesOrder) {
    Janela j;
    QLabel* legenda = nullptr;
    const FieldRow linhas[] = {
        {.name = "lblCliente", .caption = "Cliente", .kind = ControlKind::Label, .into = legenda},
        {.name = "edCliente", .field = "CLIENTE"},
        {.name = "btnCliente", .kind = ControlKind::Button},
        {.name = "", .caption = "Nota", .kind = ControlKind::Label},
        {.name = "edNota", .field = "NOTA_SAIDA"},
    };
    auto* grade = new QGridLayout(&j.form);
    const QList<QWidget*> feitos = fillCells(grade, linhas, 3, &j.fonte, &j.form, 1);
    ASSERT_EQ(feitos.size(), 5);
    EXPECT_EQ(feitos[0], legenda);
    const struct {
        int linha, coluna;
        const char* nome;
    } celulas[] = {{1, 0, "lblCliente"}, {1, 1, "edCliente"}, {1, 2, "btnCliente"}, {2, 0, ""}, {2, 1, "edNota"}};
    for (const auto& c : celulas) {
        QLayoutItem* item = grade->itemAtPosition(c.linha, c.coluna);
        ASSERT_TRUE(item && item->widget()) << c.linha << "," << c.coluna;
        EXPECT_EQ(item->widget()->objectName(), QLatin1String(c.nome));
        EXPECT_EQ(item->widget()->parentWidget(), &j.form);
    }
    EXPECT_EQ(grade->itemAtPosition(2, 2), nullptr);
    EXPECT_EQ(grade->itemAtPosition(0, 0), nullptr);
}

// An empty cell keeps its place in the line: the cells after it stand where
// the table puts them, and nothing is made for it.
TEST(FieldRows, EmptyCellsKeepTheirPlaceAndMakeNothing) {
    Janela j;
    const FieldRow linhas[] = {
        {.name = "", .caption = "Número", .kind = ControlKind::Label},
        {.name = "edNota", .field = "NOTA_SAIDA"},
        {.name = "", .kind = ControlKind::Empty},
        {.name = "lblCliente", .caption = "Cliente", .kind = ControlKind::Label},
        {.name = "edCliente", .field = "CLIENTE"},
    };
    auto* grade = new QGridLayout(&j.form);
    const int antes = j.form.children().size();
    const QList<QWidget*> feitos = fillCells(grade, linhas, 3, &j.fonte, &j.form);
    EXPECT_EQ(feitos.size(), 4);
    EXPECT_EQ(j.form.children().size(), antes + 4);
    EXPECT_EQ(grade->itemAtPosition(0, 2), nullptr);
    ASSERT_TRUE(grade->itemAtPosition(1, 0));
    EXPECT_EQ(grade->itemAtPosition(1, 0)->widget()->objectName(), QStringLiteral("lblCliente"));
    EXPECT_EQ(grade->itemAtPosition(1, 1)->widget()->objectName(), QStringLiteral("edCliente"));
    EXPECT_EQ(makeField({.name = "", .kind = ControlKind::Empty}, &j.fonte, &j.form), nullptr);
    // A form's grid has no empty line for it.
    FieldGrid g(new QWidget(&j.form), &j.fonte);
    const FieldRow forma[] = {{.name = "", .kind = ControlKind::Empty},
                              {.name = "edNota2", .field = "NOTA_SAIDA", .label = "Nota"}};
    EXPECT_EQ(g.add(forma).size(), 1);
    EXPECT_EQ(g.lines(), 1);
}

// A line of a layout the window keeps: the controls in the rows' order, the
// filling one stretching, no room added after; an unbound list and a light.
TEST(FieldRows, LineTakesTheRowsAtItsEndWithAListAndALight) {
    Janela j;
    QComboBox* lista = nullptr;
    QLabel* luz = nullptr;
    const FieldRow linha[] = {
        {.name = "", .caption = "Natureza", .kind = ControlKind::Label},
        {.name = "cbNatureza", .kind = ControlKind::ComboBox, .into = lista},
        {.name = "ledLeitor", .kind = ControlKind::Light, .into = luz},
        {.name = "lblLeitor", .caption = "Leitor", .kind = ControlKind::Label, .fill = true},
    };
    auto* l = new QHBoxLayout(&j.form);
    l->addWidget(new QLabel(QStringLiteral("antes"), &j.form));
    const QList<QWidget*> feitos = fillLine(l, linha, &j.fonte, &j.form);
    ASSERT_EQ(feitos.size(), 4);
    ASSERT_EQ(l->count(), 5);
    EXPECT_EQ(l->itemAt(1)->widget(), feitos[0]);
    EXPECT_EQ(l->stretch(4), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l->stretch(i), 0);
    ASSERT_TRUE(lista);
    EXPECT_STREQ(lista->metaObject()->className(), "QComboBox");
    EXPECT_EQ(lista->objectName(), QStringLiteral("cbNatureza"));
    ASSERT_TRUE(luz);
    EXPECT_EQ(luz->text(), QStringLiteral("\u25CF"));
    EXPECT_EQ(luz->styleSheet(), QStringLiteral("color: #2f4f2f;")); // off until the device answers
    setLight(luz, true);
    EXPECT_EQ(luz->styleSheet(), QStringLiteral("color: #00c000;"));
    setLight(luz, false);
    EXPECT_EQ(luz->styleSheet(), QStringLiteral("color: #2f4f2f;"));
    setLight(nullptr, true); // a screen without the light
}

// A computed row names its value but shows no field, and the clerk cannot
// type in it even while the dataset edits; a tag reaches the control for the
// window's rules, and a row without one leaves none.
TEST(FieldRows, ComputedRowIsUnboundAndReadOnlyAndTagReachesTheControl) {
    Janela j;
    DBEdit* total = nullptr;
    DBEdit* base = nullptr;
    // clang-format off
    const FieldRow linhas[] = {
        {.name = "edBase", .field = "VALOR_TOTAL", .into = base, .tag = 1},
        {.name = "edTotal", .field = "VALOR_TOTAL", .readOnly = ReadOnlyRule::Computed, .into = total},
    };
    // clang-format on
    for (const FieldRow& l : linhas) makeField(l, &j.fonte, &j.form);
    ASSERT_TRUE(base && total);
    j.notas.Q_Nota.edit();
    EXPECT_EQ(base->field(), j.fonte.dataSet()->findField(QStringLiteral("VALOR_TOTAL")));
    EXPECT_EQ(total->field(), nullptr);
    EXPECT_TRUE(total->text().isEmpty());
    EXPECT_TRUE(total->isReadOnly());
    EXPECT_FALSE(base->isReadOnly());
    EXPECT_EQ(base->property("tag").toInt(), 1);
    EXPECT_FALSE(total->property("tag").isValid());
    j.notas.Q_Nota.cancel();
}

// Rows at fixed places: each control where its row says, over its columns,
// its caption in the cell before; a locked row starts disabled.
TEST(FieldRows, FixedPlacesPutEachControlAndItsCaptionWhereTheRowSays) {
    Janela j;
    DBEdit* nota = nullptr;
    const FieldRow linhas[] = {
        {.name = "edCliente", .field = "CLIENTE", .label = "Cliente", .line = 0, .column = 1, .columnSpan = 3},
        {.name = "edNota",
         .field = "NOTA_SAIDA",
         .label = "Nota",
         .readOnly = ReadOnlyRule::Locked,
         .into = nota,
         .line = 2,
         .column = 4},
        {.name = "btnNota", .kind = ControlKind::Button, .line = 2, .column = 5},
        {.name = "edSerie", .field = "NOTA_SAIDA", .label = "Série", .line = 4, .column = 2, .captionAbove = true},
    };
    auto* grade = new QGridLayout(&j.form);
    QList<QPair<QString, QString>> vistos;
    const QList<QWidget*> feitos = placeFields(grade, linhas, &j.fonte, &j.form, [&](QWidget* c, QLabel* rotulo) {
        vistos.append({c->objectName(), rotulo ? rotulo->text() : QStringLiteral("-")});
    });
    ASSERT_EQ(feitos.size(), 4);
    EXPECT_EQ(feitos[1], nota);
    EXPECT_EQ(vistos, (QList<QPair<QString, QString>>{{QStringLiteral("edCliente"), QStringLiteral("Cliente")},
                                                      {QStringLiteral("edNota"), QStringLiteral("Nota")},
                                                      {QStringLiteral("btnNota"), QStringLiteral("-")},
                                                      {QStringLiteral("edSerie"), QStringLiteral("Série")}}));
    // A caption above its control takes the cell over it, and the cell before stays empty.
    const struct {
        int linha, coluna;
        QString texto;
    } celulas[] = {{0, 0, QStringLiteral("Cliente")}, {2, 3, QStringLiteral("Nota")}, {3, 2, QStringLiteral("Série")}};
    for (const auto& c : celulas) {
        QLayoutItem* item = grade->itemAtPosition(c.linha, c.coluna);
        ASSERT_TRUE(item && item->widget()) << c.linha << "," << c.coluna;
        EXPECT_EQ(textoDe(item->widget()), c.texto);
    }
    int linha = 0, coluna = 0, linhas_ = 0, colunas = 0;
    grade->getItemPosition(grade->indexOf(feitos[0]), &linha, &coluna, &linhas_, &colunas);
    EXPECT_EQ(std::tuple(linha, coluna, colunas), std::tuple(0, 1, 3));
    EXPECT_EQ(grade->itemAtPosition(2, 5)->widget()->objectName(), QStringLiteral("btnNota"));
    EXPECT_EQ(grade->itemAtPosition(2, 4)->widget(), nota);
    EXPECT_EQ(grade->itemAtPosition(4, 2)->widget(), feitos[3]);
    EXPECT_EQ(grade->itemAtPosition(4, 1), nullptr);
    EXPECT_FALSE(nota->isEnabled());
    EXPECT_TRUE(feitos[0]->isEnabled());
    EXPECT_EQ(nota->field(), j.fonte.dataSet()->findField(QStringLiteral("NOTA_SAIDA")));
}

// Rows beside a placed row share its cell on one line, the row marked `fill`
// taking the free width, and are seen after it without a caption; a row's
// caption carries its own name and reaches the window's member; a row that
// must fit a text is at least as wide as that text in its own font.
TEST(FieldRows, PlacedRowsShareACellNameTheirCaptionAndFitTheirText) {
    Janela j;
    QLabel* rotuloCliente = nullptr;
    DBText* nome = nullptr;
    // clang-format off
    const FieldRow linhas[] = {
        {.name = "txtData", .field = "DATA_EMISSAO", .label = "Data", .kind = ControlKind::Text, .line = 1, .column = 0, .captionAbove = true, .fits = "00/00/0000"},
        {.name = "txtNota", .field = "NOTA_SAIDA", .label = "Cliente", .kind = ControlKind::Text, .line = 1, .column = 1, .captionAbove = true, .labelName = "lblCliente", .labelInto = rotuloCliente, .fits = "00000000"},
        {.name = "txtNome", .field = "CLIENTE", .kind = ControlKind::Text, .width = 60, .widthRule = WidthRule::Minimum, .into = nome, .beside = true, .fill = true},
        {.name = "edValor", .field = "VALOR_TOTAL", .label = "Valor", .line = 2, .column = 1, .labelAlignment = Qt::AlignTop},
    };
    // clang-format on
    auto* grade = new QGridLayout(&j.form);
    QList<QPair<QString, QString>> vistos;
    const QList<QWidget*> feitos = placeFields(grade, linhas, &j.fonte, &j.form, [&](QWidget* c, QLabel* rotulo) {
        vistos.append({c->objectName(), rotulo ? rotulo->objectName() + u':' + rotulo->text() : QStringLiteral("-")});
    });
    ASSERT_EQ(feitos.size(), 4);
    EXPECT_EQ(vistos, (QList<QPair<QString, QString>>{{QStringLiteral("txtData"), QStringLiteral(":Data")},
                                                      {QStringLiteral("txtNota"), QStringLiteral("lblCliente:Cliente")},
                                                      {QStringLiteral("txtNome"), QStringLiteral("-")},
                                                      {QStringLiteral("edValor"), QStringLiteral(":Valor")}}));
    ASSERT_TRUE(rotuloCliente);
    EXPECT_EQ(rotuloCliente->objectName(), QStringLiteral("lblCliente"));
    EXPECT_EQ(grade->itemAtPosition(0, 1)->widget(), rotuloCliente);
    // A row alone is the cell's widget; a row with others beside it shares a line there.
    EXPECT_EQ(grade->itemAtPosition(1, 0)->widget(), feitos[0]);
    auto* linha = qobject_cast<QHBoxLayout*>(grade->itemAtPosition(1, 1)->layout());
    ASSERT_TRUE(linha);
    ASSERT_EQ(linha->count(), 2);
    EXPECT_EQ(linha->itemAt(0)->widget(), feitos[1]);
    EXPECT_EQ(linha->itemAt(1)->widget(), nome);
    EXPECT_EQ(linha->stretch(0), 0);
    EXPECT_EQ(linha->stretch(1), 1);
    EXPECT_EQ(nome->text(), QStringLiteral("Frigorífico Boa Vista"));
    EXPECT_EQ(nome->minimumWidth(), 60);
    EXPECT_EQ(grade->itemAtPosition(2, 0)->widget()->objectName(), QString());
    EXPECT_EQ(grade->itemAtPosition(2, 0)->alignment(), Qt::AlignTop);
    EXPECT_EQ(grade->itemAtPosition(0, 0)->alignment(), Qt::Alignment());
    // The fitted texts show whole: each control is wider than its text.
    const QFontMetrics medida = feitos[0]->fontMetrics();
    EXPECT_GT(feitos[0]->minimumWidth(), medida.horizontalAdvance(QStringLiteral("00/00/0000")));
    EXPECT_GT(feitos[1]->minimumWidth(), medida.horizontalAdvance(QStringLiteral("00000000")));
    EXPECT_GT(feitos[0]->minimumWidth(), feitos[1]->minimumWidth());
    EXPECT_EQ(feitos[3]->minimumWidth(), 0);

    // The form's own lines name their captions the same way.
    QWidget outro;
    QLabel* rotuloValor = nullptr;
    const FieldRow forma[] = {
        {.name = "edValor2", .field = "VALOR_TOTAL", .label = "Valor", .labelName = "lblValor", .labelInto = rotuloValor},
        {.name = "edNota2", .field = "NOTA_SAIDA", .label = "Nota"},
    };
    FieldGrid(&outro, &j.fonte).add(forma);
    ASSERT_TRUE(rotuloValor);
    EXPECT_EQ(rotuloValor->text(), QStringLiteral("Valor"));
    EXPECT_EQ(outro.findChild<QLabel*>(QStringLiteral("lblValor")), rotuloValor);
    auto* g = qobject_cast<QGridLayout*>(outro.layout());
    EXPECT_EQ(g->itemAtPosition(0, 0)->widget(), rotuloValor);
    EXPECT_EQ(g->itemAtPosition(1, 0)->widget()->objectName(), QString());
}

// A wrapping description or caption takes further lines for a long text; one
// that does not wrap keeps a single line.
TEST(FieldRows, WrapGivesTextsAndLabelsFurtherLines) {
    Janela j;
    const struct {
        FieldRow linha;
        bool quebra;
    } casos[] = {
        {{.name = "txtCliente", .field = "CLIENTE", .kind = ControlKind::Text, .wrap = true}, true},
        {{.name = "txtClienteUma", .field = "CLIENTE", .kind = ControlKind::Text}, false},
        {{.name = "lblAviso", .caption = "Aviso", .kind = ControlKind::Label, .wrap = true}, true},
        {{.name = "lblAvisoUma", .caption = "Aviso", .kind = ControlKind::Label}, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.linha.name);
        auto* l = qobject_cast<QLabel*>(makeField(caso.linha, &j.fonte, &j.form));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->wordWrap(), caso.quebra);
    }
}

// Columns described as data carry their number mask, alignment and whether they start hidden.
TEST(FieldRows, ColumnTableCarriesFormatAndAlignment) {
    Janela j;
    auto* grade = new DataGrid(QStringLiteral("grdNotas"), &j.form);
    grade->setDataSource(&j.fonte);
    const ColumnSpec colunas[] = {
        {"colCliente", "CLIENTE", "Cliente", 200},
        {"colValor", "VALOR_TOTAL", "Valor", 90, true, "##,###,##0.00", Qt::AlignRight | Qt::AlignVCenter},
        {.name = "colSel", .field = "SELECIONADO", .caption = "Sel.", .width = 30, .hidden = true},
    };
    const QList<GridColumn*> c = grade->addColumns(colunas);
    ASSERT_EQ(c.size(), 3);
    EXPECT_TRUE(c[0]->visible());
    EXPECT_FALSE(c[2]->visible());
    EXPECT_TRUE(c[0]->displayFormat().isEmpty());
    EXPECT_EQ(c[1]->displayFormat(), QStringLiteral("##,###,##0.00"));
    EXPECT_EQ(c[1]->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(grade->displayText(0, c[1]), QStringLiteral("1.500,50"));
    EXPECT_EQ(grade->displayText(1, c[1]), QStringLiteral("80,00"));
}

// Banded columns carry their band, the search-button mark, the footer sum and
// the check box's stored values; a column without them has none.
TEST(FieldRows, ColumnTableCarriesBandButtonSumAndCheckBox) {
    Janela j;
    auto* grade = new DataGrid(QStringLiteral("grdNotas"), &j.form);
    grade->setDataSource(&j.fonte);
    grade->addBand(QStringLiteral("Nota"));
    grade->addBand(QStringLiteral("Cliente"));
    // clang-format off
    const ColumnSpec colunas[] = {
        {.name = nullptr, .field = "NOTA_SAIDA", .caption = "Nota", .width = 70, .band = 0},
        {.name = nullptr, .field = "CLIENTE", .caption = "Cliente", .width = 200, .band = 1, .button = true},
        {.name = nullptr, .field = "VALOR_TOTAL", .caption = "Valor", .width = 90, .band = 1, .sum = ",0.00"},
        {.name = nullptr, .field = "SELECIONADO", .caption = "Sel.", .width = 30, .checked = "S", .unchecked = "N"},
    };
    // clang-format on
    const QList<GridColumn*> c = grade->addColumns(colunas, QStringLiteral("grdNotas"));
    ASSERT_EQ(c.size(), 4);
    EXPECT_EQ(c[0]->band(), 0);
    EXPECT_EQ(c[1]->band(), 1);
    EXPECT_EQ(c[3]->band(), -1);
    EXPECT_TRUE(c[1]->property("botao").toBool());
    EXPECT_FALSE(c[0]->property("botao").toBool());
    EXPECT_EQ(c[2]->summaryKind(), SummaryKind::Sum);
    EXPECT_EQ(c[0]->summaryKind(), SummaryKind::None);
    EXPECT_EQ(grade->summaryText(c[2]), QStringLiteral("21.580,50"));
    EXPECT_TRUE(c[3]->isCheckBox());
    EXPECT_FALSE(c[1]->isCheckBox());
    EXPECT_EQ(c[3]->valueChecked(), QStringLiteral("S"));
    EXPECT_EQ(c[3]->valueUnchecked(), QStringLiteral("N"));
}

// A counted column counts the rows shown with its mask, and one counted with
// no mask keeps a cell for the window's own text; a summed one adds amounts
// that are not round to the cent.
TEST(FieldRows, ColumnTableCountsAndSumsTheRowsShown) {
    Janela j;
    j.notas.Q_Nota.first();
    for (const double valor : {0.1, 0.2, 0.7}) {
        j.notas.Q_Nota.edit();
        j.notas.Q_Nota.fieldByName("VALOR_TOTAL").setAsFloat(valor);
        j.notas.Q_Nota.post();
        j.notas.Q_Nota.next();
    }
    j.notas.add(1004, QStringLiteral("Casa de Carnes Lima"), 1234567.89, QDate(2024, 3, 3));
    auto* grade = new DataGrid(QStringLiteral("grdNotas"), &j.form);
    grade->setDataSource(&j.fonte);
    // clang-format off
    const ColumnSpec colunas[] = {
        {.name = "grdNotasNOTA_SAIDA", .field = "NOTA_SAIDA", .caption = "Nota", .width = 70, .count = "Notas: 0"},
        {.name = "grdNotasCLIENTE", .field = "CLIENTE", .caption = "Cliente", .width = 200, .count = ""},
        {.name = "grdNotasVALOR_TOTAL", .field = "VALOR_TOTAL", .caption = "Valor", .width = 90, .sum = ",0.00"},
    };
    // clang-format on
    const QList<GridColumn*> c = grade->addColumns(colunas);
    ASSERT_EQ(c.size(), 3);
    const struct {
        int coluna;
        SummaryKind tipo;
        QString texto;
    } casos[] = {
        {0, SummaryKind::Count, QStringLiteral("Notas: 4")},
        {1, SummaryKind::Count, QStringLiteral("4")},
        {2, SummaryKind::Sum, QStringLiteral("1.234.568,89")},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(c[caso.coluna]->summaryKind(), caso.tipo) << caso.coluna;
        EXPECT_EQ(grade->summaryText(c[caso.coluna]), caso.texto) << caso.coluna;
    }
    EXPECT_TRUE(c[1]->summaryFormat().isEmpty());
}

// Pairs side by side fill each line from the left, in the table's order.
TEST(FieldRows, PairsPerLineFillLinesLeftToRight) {
    Janela j;
    const FieldRow linhas[] = {
        {.name = "edA", .label = "A"}, {.name = "edB", .label = "B"}, {.name = "edC", .label = "C"},
        {.name = "edD", .label = "D"}, {.name = "edE", .label = "E"},
    };
    FieldGrid grade(&j.form, &j.fonte);
    const QList<QWidget*> feitos = grade.pairsPerLine(2).add(linhas);
    ASSERT_EQ(feitos.size(), 5);
    const struct {
        int linha, coluna;
        const char* rotulo;
    } esperado[] = {{0, 0, "A"}, {0, 2, "B"}, {1, 0, "C"}, {1, 2, "D"}, {2, 0, "E"}};
    for (int i = 0; i < 5; ++i) {
        const auto& e = esperado[i];
        QLayoutItem* rotulo = grade.layout()->itemAtPosition(e.linha, e.coluna);
        QLayoutItem* campo = grade.layout()->itemAtPosition(e.linha, e.coluna + 1);
        ASSERT_TRUE(rotulo && campo) << e.rotulo;
        EXPECT_EQ(qobject_cast<QLabel*>(rotulo->widget())->text(), QLatin1String(e.rotulo));
        EXPECT_EQ(campo->widget(), feitos[i]);
    }
    EXPECT_EQ(grade.layout()->itemAtPosition(2, 2), nullptr);
}
