/*
 * Runs a modal search dialog over whatever SELECT the caller hands to Open and returns one value
 * of the chosen row. Open wraps the SELECT between marker lines, and B_LocalizaClick and
 * DBGrid1TitleClick later edit that text line by line. All three load through Reabre, which runs
 * query and hands its rows to cdsMain, where the grid reads them. The SQL text left in query is
 * therefore the state that the next search or sort starts from.
 */
#include "fiscalnotes/C_PesquisaGlobalXE.h"

#include "frame/C_OrdenaTitulo.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QScopeGuard>

namespace zelta {

QPointer<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

void CriaPesquisaGlobalXE() {
    if (zelta::Application) F_PesquisaGlobalXE = zelta::Application->createForm<TF_PesquisaGlobalXE>();
}

void LiberaPesquisaGlobalXE() {
    // The QPointer reads null once the form has been destroyed elsewhere, so it is not freed a
    // second time. The global is cleared first, so code that runs during the release no longer
    // finds the form.
    if (TF_PesquisaGlobalXE* pesquisa = F_PesquisaGlobalXE) {
        F_PesquisaGlobalXE = nullptr;
        pesquisa->free();
    }
}

namespace {

// Fills the operator list and is also the whitelist of Predicado. A new operator that is not a
// plain SQL comparison needs its own case in Predicado and in ValorPredicado.
const QStringList kOperadores{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                              QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
                              QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};

const QString kParametroPalavra = QStringLiteral("PALAVRA");

bool EhRowId(const QString& campo) { return campo.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0; }

// Index of the last line holding `marcador`, -1 when none does.
int UltimaLinha(const QStringList& linhas, const QString& marcador) {
    // Searching from the end makes the marker that Open appends win over an equal one inside the
    // caller's own SQL.
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
        if (linhas[i].contains(marcador)) return i;
    return -1;
}

} // namespace

// query is a reference to the base's Query, which already exists because the base is constructed
// first; both names reach the same object.
TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QWidget* owner)
    : PesquisaPalavraBase(owner, kOperadores), query(Query), cdsMain(QStringLiteral("cdsMain")) {
    setObjectName(QStringLiteral("F_PesquisaGlobalXE"));
    resize(640, 420);
    query.setName(QStringLiteral("query"));
    DataSource1.setDataSet(&cdsMain);

    B_Localiza = new QPushButton(QStringLiteral("&Localizar"), Panel1);
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    MontaPainel(B_Localiza);
    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_Return));
    ui::setPopupMenu(Word_Search, PopupMenu2);

    ui::bindClick(B_Localiza, this, &TF_PesquisaGlobalXE::B_LocalizaClick);
    ui::bindMenuClick(Localizar1, this, &TF_PesquisaGlobalXE::Localizar1Click);
    ui::bindKeyDown(Word_Search, this, &TF_PesquisaGlobalXE::Word_SearchKeyDown);
    QObject::connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });
    cdsMain.afterOpen = [this](db::DataSet& ds) { cdsMainAfterOpen(ds); };
    onShow = [this](QObject* sender) { FormShow(sender); };
}

QVariant TF_PesquisaGlobalXE::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                   pgStyle Style, const QString& OrderField) {
    cdsMain.close();
    // As a derived table, the caller's SELECT can be filtered by its result columns with a WHERE
    // after the closing parenthesis, whatever conditions it has itself. The markers show where
    // that WHERE and the ORDER BY belong.
    QStringList linhas{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), MarcadorWhere, MarcadorOrderBy};
    if (!OrderField.trimmed().isEmpty()) linhas << QStringLiteral("ORDER BY ") + CampoCitado(OrderField.trimmed());
    Reabre(linhas, {});
    // Closes both datasets on every way out from here: choice, cancel or exception. The returned
    // QVariant is built before the guard runs, so the value is still readable at that point.
    const auto fecha = qScopeGuard([this] {
        cdsMain.close();
        query.close();
    });
    PreparaEstilo(Style, DefaultField, DefaultOperator);
    if (showModal() != ui::mrOk) return QVariant();
    // With three columns, 1 to 3 pass and 0 or 4 raises. ROWID counts as a column here, since it
    // is only hidden in the grid and stays in cdsMain.
    if (ResultField < 1 || ResultField > cdsMain.fieldCount())
        throw Exception(QStringLiteral("A coluna %1 não existe na pesquisa (a consulta tem %2 colunas).")
                            .arg(ResultField)
                            .arg(cdsMain.fieldCount()));
    return cdsMain.field(ResultField - 1).value();
}

void TF_PesquisaGlobalXE::PreparaEstilo(pgStyle style, int defaultField, int defaultOperator) {
    // The base fills the field list from the query, which the provider leaves open.
    PesquisaPalavraBase::PreparaEstilo(style, defaultField, defaultOperator);
    // FormShow reads this tag to choose the control that gets the focus.
    ui::setTag(this, style == pgWordSearch ? 1 : 0);
    if (style != pgWordSearch) return;
    // The default was counted with ROWID still in the list, as callers count it.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (EhRowId(ComboBox1->itemText(i))) ComboBox1->removeItem(i);
}

QString TF_PesquisaGlobalXE::Predicado(const QString& operador, const QString&) const {
    // The operator is pasted into the SQL text and cannot be bound like the word, so only the
    // listed ones may pass.
    if (!kOperadores.contains(operador))
        throw Exception(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    const QString parametro = u':' + kParametroPalavra;
    if (operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
        operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE ") + parametro;
    return operador + u' ' + parametro;
}

// The word " nota " becomes "%nota%" for Contendo, "nota%" for Iniciado and "%nota" for
// Finalizado. The wildcards belong in the bound value because the SQL text holds only the
// parameter.
QString TF_PesquisaGlobalXE::ValorPredicado(const QString& operador, const QString& valor) const {
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo")) return u'%' + v + u'%';
    if (operador == QLatin1String("Iniciado")) return v + u'%';
    if (operador == QLatin1String("Finalizado")) return u'%' + v;
    return v;
}

// Saves the present SQL and parameter values, then runs the new text. A failure before the rows
// are copied puts both back and leaves query closed, while cdsMain keeps the rows on screen.
void TF_PesquisaGlobalXE::Reabre(const QStringList& linhas, const QVariantMap& binds) {
    const QStringList antes = query.sql().lines();
    QVariantMap valoresAntes;
    for (int i = 0; i < query.paramCount(); ++i) {
        db::Parameter& p = query.params()[i];
        valoresAntes.insert(p.name(), p.value());
    }
    auto restaura = qScopeGuard([&] {
        query.close();
        query.sql().setLines(antes);
        // The former text must be back first, because the parameters are looked up by name in it.
        for (auto it = valoresAntes.cbegin(); it != valoresAntes.cend(); ++it)
            if (db::Parameter* p = query.findParam(it.key())) p->setValue(it.value());
    });
    query.close();
    query.sql().setLines(linhas);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) query.paramByName(it.key()).setValue(it.value());
    // The rows go into a local packet so that a failing read cannot leave cdsMain half replaced.
    // Once they are complete the new text is final, and the guard no longer covers setData.
    db::DataPacket pacote = copyRows(query);
    restaura.dismiss();
    cdsMain.setData(std::move(pacote));
}

void TF_PesquisaGlobalXE::FormShow(QObject*) {
    if (ui::tag(this) == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->view()->setFocus();
    }
}

void TF_PesquisaGlobalXE::cdsMainAfterOpen(db::DataSet&) {
    QStringList campos;
    for (const db::Field* f : cdsMain.fields()) campos << f->fieldName();
    QStringList atuais;
    for (const ui::GridColumn* c : DBGrid1->columns()) atuais << c->fieldName();
    // Columns are rebuilt only when the field names or their order changed, so an ordinary search
    // or sort keeps the existing ones. ROWID is hidden afterwards in both cases, as rebuilt
    // columns include it again.
    if (campos != atuais) {
        DBGrid1->clearColumns();
        DBGrid1->createDefaultColumns();
    }
    for (ui::GridColumn* c : DBGrid1->columns())
        if (EhRowId(c->fieldName())) c->setVisible(false);
}

void TF_PesquisaGlobalXE::B_LocalizaClick(QObject*) {
    ui::BusyCursor ampulheta;
    const QString campo = ComboBox1->currentText();
    // Only a field of the result reaches the SQL, quoted.
    if (ComboBox1->currentIndex() < 0 || !cdsMain.findField(campo))
        throw Exception(QStringLiteral("Selecione o campo da pesquisa."));
    const QString operador = ComboBox2->currentText();

    QStringList linhas = query.sql().lines();
    const int where = UltimaLinha(linhas, MarcadorWhere);
    int ordem = UltimaLinha(linhas, MarcadorOrderBy);
    if (ordem < 0) {
        linhas << MarcadorOrderBy;
        ordem = int(linhas.size()) - 1;
    }
    // Without a usable WHERE marker the block starts at the ORDER BY marker, so nothing is removed
    // and the condition goes just before it.
    const int inicio = where >= 0 && where < ordem ? where : ordem;
    for (int i = ordem - 1; i >= inicio; --i) linhas.removeAt(i);

    QString coluna = CampoCitado(campo);
    QString palavra = Word_Search->text();
    // Column and word must be folded together; folding only one side would miss matches.
    if (RadioMaiuscula->isChecked()) {
        coluna = QStringLiteral("Upper(") + coluna + u')';
        palavra = palavra.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        coluna = QStringLiteral("Lower(") + coluna + u')';
        palavra = palavra.toLower();
    }
    linhas.insert(inicio, MarcadorWhere);
    linhas.insert(inicio + 1, QStringLiteral("WHERE ") + coluna + u' ' + Predicado(operador, palavra));
    Reabre(linhas, {{kParametroPalavra, ValorPredicado(operador, palavra)}});

    // No hit leaves the dialog open for another try, while a single hit presses OK and ends the
    // search at once.
    if (cdsMain.isEmpty()) return;
    cdsMain.first();
    if (cdsMain.recordCount() == 1) ui::performClick(B_OK);
}

void TF_PesquisaGlobalXE::DBGrid1TitleClick(QObject*, ui::GridColumn* column) {
    if (!column || !cdsMain.active() || !cdsMain.findField(column->fieldName())) return;
    ui::BusyCursor ampulheta;
    const SQLOrdenado ordenado = OrdenaSQL(query.sql().lines(), column->fieldName(), ordenacao::TituloPesquisa);
    QVariantMap binds;
    // The text being sorted may still hold the WHERE of the last search, so its word is read
    // before Reabre replaces the SQL and is bound again. Before a first search there is no such
    // parameter.
    if (db::Parameter* p = query.findParam(kParametroPalavra)) binds.insert(kParametroPalavra, p->value());
    Reabre(ordenado.linhas, binds);
}

void TF_PesquisaGlobalXE::Word_SearchKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ui::performClick(B_Localiza);
}

} // namespace zelta
