#include "incoming/list/C_PesquisaGlobal5Report.h"
#include "platform/db/MarkRows.h"

#include "frame/C_OrdenaTitulo.h"
#include "frame/LibraryFrame.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QRegularExpression>

namespace zelta {

namespace {
const QStringList kOperadores{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                              QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
                              QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
constexpr int kColunasDados = 9;
const QString kParametroValor = QStringLiteral("PESQUISA_VALOR");
const QColor kFundoSelecionado(10, 36, 106); // the system's 6956042

QPointer<TF_PesquisaGlobal5Report> instancia;
} // namespace

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report() {
    if (!Application) throw Exception(QStringLiteral("A biblioteca não foi iniciada."));
    if (!instancia) instancia = Application->createForm<TF_PesquisaGlobal5Report>();
    return instancia.data();
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner) : PesquisaPalavraBase(owner, kOperadores) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    B_Localiza = new QPushButton(QStringLiteral("&Localizar"), Panel1);
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    B_Localiza->setEnabled(false);
    MontaPainel(B_Localiza);

    pnlAtivo = new QFrame(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* linhaAtivo = new QHBoxLayout(pnlAtivo);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    linhaAtivo->addWidget(chkAtivos);
    linhaAtivo->addWidget(chkInativos);
    LinhaPainel()->addWidget(pnlAtivo);

    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* linhaSelecao = new QHBoxLayout(pnlMultiplasSelecao);
    btnSelecionarTodos = new QPushButton(QStringLiteral("Selecionar Todos"), pnlMultiplasSelecao);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnDesmarcarTodos = new QPushButton(QStringLiteral("Desmarcar Todos"), pnlMultiplasSelecao);
    btnDesmarcarTodos->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    btnInverterSelecao = new QPushButton(QStringLiteral("Inverter Seleção"), pnlMultiplasSelecao);
    btnInverterSelecao->setObjectName(QStringLiteral("btnInverterSelecao"));
    for (QPushButton* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) linhaSelecao->addWidget(b);
    linhaSelecao->addStretch(1);
    layout()->addWidget(pnlMultiplasSelecao);

    // Ticks live in memory only.
    Query.setCachedUpdates(true);
    colunas_ << DBGrid1->addColumn(QStringLiteral("cxGrid1DBTableView1SEL"), QString(), QString(), 30);
    colunas_.front()->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    for (int i = 1; i <= kColunasDados; ++i) {
        colunas_ << DBGrid1->addColumn(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i), QString());
        colunas_.back()->setReadOnly(true);
    }
    colunaAtivo_ = DBGrid1->addColumn(QStringLiteral("cxGrid1DBTableView1Ativo"), QString());
    colunaAtivo_->setVisible(false);
    colunaAtivo_->setReadOnly(true);

    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Localizar1 =
        PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_Return));
    ui::setPopupMenu(Word_Search, PopupMenu2);

    ui::bindClick(B_Localiza, this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    ui::bindClick(chkAtivos, this, &TF_PesquisaGlobal5Report::chkAtivoClick);
    ui::bindClick(chkInativos, this, &TF_PesquisaGlobal5Report::chkAtivoClick);
    ui::bindClick(btnSelecionarTodos, this, &TF_PesquisaGlobal5Report::btnSelecionarTodosClick);
    ui::bindClick(btnDesmarcarTodos, this, &TF_PesquisaGlobal5Report::btnDesmarcarTodosClick);
    ui::bindClick(btnInverterSelecao, this, &TF_PesquisaGlobal5Report::btnInverterSelecaoClick);
    ui::bindMenuClick(Localizar1, this, &TF_PesquisaGlobal5Report::Localizar1Click);
    ui::bindKeyDown(Word_Search, this, &TF_PesquisaGlobal5Report::Word_SearchKeyDown);
    QObject::connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });
    DBGrid1->onDrawCell = [this](ui::GridCell& cell) { DBGrid1DrawCell(cell); };
    onShow = [this](QObject* sender) { FormShow(sender); };
}

void TF_PesquisaGlobal5Report::LimparParametrosPesquisa() { parametrosPesquisa = TParametrosPesquisa{}; }

QStringList TF_PesquisaGlobal5Report::ConsultaBase() const {
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "), MarcadorWhere,
            MarcadorOrderBy};
}

void TF_PesquisaGlobal5Report::AbrirConsultaBase() {
    Query.close();
    Query.sql().setLines(ConsultaBase());
    Query.open();
}

void TF_PesquisaGlobal5Report::LigaColunas() {
    QStringList nomes;
    for (db::Field* f : Query.fields()) nomes << f->fieldName();
    // By position: the tick column shows SEL with multiple selection,
    // otherwise the data start at grid column 1.
    const int desvio = multipla_ ? 0 : 1;
    for (int i = 0; i < colunas_.size(); ++i) {
        const int campo = i - desvio;
        const bool ligada = campo >= 0 && campo < nomes.size();
        colunas_[i]->setFieldName(ligada ? nomes[campo] : QString());
        colunas_[i]->setVisible(ligada);
        if (ligada) colunas_[i]->setCaption(nomes[campo]);
    }
    colunas_.front()->setCaption(QString());
    if (!campoAtivo_.isEmpty()) {
        colunaAtivo_->setFieldName(campoAtivo_);
        for (int i = 1; i < colunas_.size(); ++i)
            if (colunas_[i]->fieldName().compare(campoAtivo_, Qt::CaseInsensitive) == 0) colunas_[i]->setVisible(false);
        nomes.removeIf([&](const QString& n) { return n.compare(campoAtivo_, Qt::CaseInsensitive) == 0; });
    }
    const int n = int(nomes.size()) + desvio;
    for (int i = n; i <= kColunasDados; ++i) colunas_[i]->setVisible(false);
    if (!multipla_) colunas_.front()->setVisible(false);
    const bool melhorLargura = nomes.size() > 3;
    for (int i = 1; i < colunas_.size(); ++i) colunas_[i]->setFixedWidth(!melhorLargura);
    if (multipla_) nomes.removeIf([](const QString& n) { return n.compare(u"SEL", Qt::CaseInsensitive) == 0; });
    ComboBox1->clear();
    ComboBox1->addItems(nomes);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    struct Reinicia {
        TF_PesquisaGlobal5Report& d;
        ~Reinicia() {
            d.Query.close();
            d.LimparParametrosPesquisa();
        }
    } reinicia{*this};
    erro_.clear();
    multipla_ = parametrosPesquisa.utilizaMultiplasSelecao;
    colunas_.front()->setVisible(multipla_);
    pnlMultiplasSelecao->setVisible(multipla_);
    campoAtivo_ = parametrosPesquisa.nomeCampoAtivo.trimmed();
    if (campoAtivo_.isEmpty() && parametrosPesquisa.Sql.toUpper().contains(u"ATIVO"))
        campoAtivo_ = QStringLiteral("ATIVO");
    // The column name is pasted into the condition: only a plain name is taken.
    static const QRegularExpression nomeSimples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    try {
        if (!campoAtivo_.isEmpty() && !nomeSimples.match(campoAtivo_).hasMatch())
            throw Exception(QStringLiteral("Nome de coluna de situação inválido: %1").arg(campoAtivo_));
        pnlAtivo->setVisible(!campoAtivo_.isEmpty());
        AbrirConsultaBase();
        LigaColunas();
    } catch (const std::exception& e) {
        erro_ = QString::fromUtf8(e.what());
    }
    if (erro_.isEmpty()) {
        const int campo = parametrosPesquisa.DefaultField.toInt() - 1;
        const int operador = parametrosPesquisa.DefaultOperator.toInt() - 1;
        ComboBox1->setCurrentIndex(campo >= 0 && campo < ComboBox1->count() ? campo : -1);
        ComboBox2->setCurrentIndex(operador >= 0 && operador < ComboBox2->count() ? operador : -1);
        ui::setTag(this, 1);
        const int resultado = showModal();
        if (erro_.isEmpty()) {
            if (resultado != ui::mrOk) return std::nullopt;
            try {
                QStringList valores;
                const int coluna = parametrosPesquisa.ResultField.toInt();
                if (multipla_) {
                    Query.first();
                    if (Query.rowCount() == 1) {
                        valores << ValorColuna(coluna + 1).toString();
                    } else {
                        for (; !Query.eof(); Query.next())
                            if (Query.fieldByName("SEL").asInteger() == 1)
                                valores << ValorColuna(coluna + 1).toString();
                    }
                } else {
                    valores << ValorColuna(coluna).toString();
                }
                return valores;
            } catch (const std::exception& e) {
                erro_ = QString::fromUtf8(e.what());
            }
        }
    }
    // A statement the database refused is not a cancel: the clerk is told.
    ui::Dialogs::messageDlg(QStringLiteral("Não foi possível executar a pesquisa.\n") + erro_, ui::mtError, ui::mbOK);
    return std::nullopt;
}

template <class Fn>
void TF_PesquisaGlobal5Report::Protegido(Fn&& passo) {
    try {
        passo();
    } catch (const std::exception& e) {
        erro_ = QString::fromUtf8(e.what());
        setModalResult(ui::mrCancel);
    }
}

void TF_PesquisaGlobal5Report::FormShow(QObject*) {
    Word_Search->setFocus();
    Word_Search->selectAll();
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    B_LocalizaClick(B_Localiza);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject*) {
    if (!erro_.isEmpty()) return;
    const bool ativoVisivel = !campoAtivo_.isEmpty();
    if (ativoVisivel && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                                ui::mtInformation, ui::mbOK);
        return;
    }
    bool umaLinha = false;
    Protegido([&] {
        ui::BusyCursor ampulheta;
        const QString campo = ComboBox1->currentText();
        if (ComboBox1->currentIndex() < 0 || Query.findField(campo) == nullptr)
            throw Exception(QStringLiteral("Selecione o campo da pesquisa."));
        const QString operador = ComboBox2->currentText();
        if (!kOperadores.contains(operador))
            throw Exception(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
        QString coluna = CampoCitado(campo);
        QString valor = Word_Search->text();
        if (RadioMaiuscula->isChecked()) {
            coluna = QStringLiteral("Upper(") + coluna + u')';
            valor = valor.toUpper();
        } else if (RadioMinuscula->isChecked()) {
            coluna = QStringLiteral("Lower(") + coluna + u')';
            valor = valor.toLower();
        }
        valor = valor.trimmed();
        QString predicado;
        if (operador == u"Contendo") {
            predicado = QStringLiteral("LIKE :") + kParametroValor;
            valor = u'%' + valor + u'%';
        } else if (operador == u"Iniciado") {
            predicado = QStringLiteral("LIKE :") + kParametroValor;
            valor += u'%';
        } else if (operador == u"Finalizado") {
            predicado = QStringLiteral("LIKE :") + kParametroValor;
            valor = u'%' + valor;
        } else {
            predicado = operador + QStringLiteral(" :") + kParametroValor;
        }
        QStringList linhas = ConsultaBase();
        linhas.insert(linhas.indexOf(MarcadorWhere) + 1, QStringLiteral("WHERE ") + coluna + u' ' + predicado + u' ');
        if (ativoVisivel && chkAtivos->isChecked() != chkInativos->isChecked())
            linhas << QStringLiteral(" AND ") + campoAtivo_ +
                          (chkAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
        Query.close();
        Query.sql().setLines(linhas);
        Query.paramByName(kParametroValor).setValue(valor);
        Query.open();
        umaLinha = Query.rowCount() == 1;
        Query.first();
    });
    if (umaLinha && erro_.isEmpty()) ui::performClick(B_OK);
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ui::performClick(B_Localiza);
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5Report::chkAtivoClick(QObject*) { B_LocalizaClick(B_Localiza); }

void TF_PesquisaGlobal5Report::MarcaLinhas(int modo) {
    db::markRows(Query, QStringLiteral("SEL"), db::markOf(modo), DBGrid1->displayRows());
}

void TF_PesquisaGlobal5Report::btnSelecionarTodosClick(QObject*) { MarcaLinhas(1); }
void TF_PesquisaGlobal5Report::btnDesmarcarTodosClick(QObject*) { MarcaLinhas(0); }
void TF_PesquisaGlobal5Report::btnInverterSelecaoClick(QObject*) { MarcaLinhas(-1); }

void TF_PesquisaGlobal5Report::DBGrid1DblClick(QObject*) {
    if (multipla_ && Query.active() && !Query.isEmpty()) {
        Query.edit();
        Query.fieldByName("SEL").setAsInteger(1);
        Query.post();
    }
    ui::performClick(B_OK);
}

void TF_PesquisaGlobal5Report::DBGrid1DrawCell(ui::GridCell& cell) {
    if (cell.selected) {
        cell.textColor = Qt::white;
        cell.background = kFundoSelecionado;
        return;
    }
    cell.textColor = Qt::black;
    if (!campoAtivo_.isEmpty() && pnlAtivo->isVisible()) {
        const QString ativo = Query.atRow(cell.row, [&] { return Query.fieldByName(campoAtivo_).asString(); });
        if (ativo != u"1") cell.textColor = Qt::red;
    }
}

} // namespace zelta
