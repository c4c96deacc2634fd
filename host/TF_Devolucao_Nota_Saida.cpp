// The host's return list.
#include "host/TF_Devolucao_Nota_Saida.h"

#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NumberText.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace zelta::host {

namespace {

// The list's columns: caption and width.
struct Coluna {
    const char* titulo;
    int largura;
};
const Coluna kColunas[] = {{"Devolução", 80}, {"Nota entrada", 90}, {"Emissão", 90}, {"Cliente", 300},
                           {"Empresa", 70},   {"Situação", 70},     {"Notas de saída", 170}};

// A return is open until its invoice is printed (the print writes 'I').
constexpr int kColunaSituacao = 5;
const char* const kSituacoes = "A=Aberta;I=Impressa";

const char* kSqlDevolucoes = R"(SELECT D.ID_DEVOLUCAO_CLIENTE, N.NUMERO_NOTA NOTA_ENTRADA, N.DATA_EMISSAO,
       E.CODIGO_ENTIDADE ||' - '|| E.NOME CLIENTE, N.CODIGO_EMPRESA, D.SITUACAO,
       (SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN
         WHERE DCN.ID_DEVOLUCAO_CLIENTE = D.ID_DEVOLUCAO_CLIENTE) NOTAS
  FROM ZELTA_VEN.DEVOLUCAO_CLIENTE D, ZELTA_MAT.NOTA_ENTRADA N, ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE E
 WHERE N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA
   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
   AND E.ID_ENTIDADE(+) = C.ID_ENTIDADE
 ORDER BY N.DATA_EMISSAO DESC, D.ID_DEVOLUCAO_CLIENTE DESC)";

QString textoCelula(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 0);
    return v.toString();
}

} // namespace

QString nomeDoFormulario(const QString& exportacao) {
    // "ex_impressao_nota_devolucao_glacen_ravelo" and "ex_ImpressaoNotaDevolucaoCamdrelNovo" alike.
    static const QRegularExpression prefixo(QStringLiteral("^ex_(impressao_nota_devolucao_|ImpressaoNotaDevolucao)"));
    const QRegularExpressionMatch m = prefixo.match(exportacao);
    if (!m.hasMatch()) return exportacao;
    QString resto = exportacao.mid(m.capturedLength());
    // A capital after a small letter starts a word, as an underscore does.
    resto.replace(QRegularExpression(QStringLiteral("([a-z])([A-Z])")), QStringLiteral("\\1_\\2"));
    QStringList palavras;
    for (const QString& p : resto.split(u'_', Qt::SkipEmptyParts)) palavras << p.left(1).toUpper() + p.mid(1);
    return palavras.isEmpty() ? exportacao : palavras.join(u' ');
}

PrintDialogDevolucao::PrintDialogDevolucao(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("PrintDialog1"));
}

bool PrintDialogDevolucao::Execute() {
    ui::PrintDialog dialogo;
    return dialogo.execute();
}

TF_Devolucao_Nota_Saida::TF_Devolucao_Nota_Saida(db::Connection& conexao, const QStringList& exportacoes,
                                                 ExecutaExportacao executa, QWidget* parent)
    : QWidget(parent), conexao_(conexao), executa_(std::move(executa)) {
    setObjectName(QStringLiteral("F_Devolucao_Nota_Saida"));
    setWindowTitle(QStringLiteral("Devoluções Notas Saída"));
    resize(1000, 520);
    PrintDialog1 = new PrintDialogDevolucao(this);
    // A refused set-up of the component ends the print without a word.
    RDprint1.OnCancel = [] { zelta::abort(); };
    RDprint1.OpcoesPreview.Preview = true;

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setColumnCount(int(std::size(kColunas)));
    for (int i = 0; i < int(std::size(kColunas)); ++i) {
        DBGrid1->setHorizontalHeaderItem(i, new QTableWidgetItem(QString::fromUtf8(kColunas[i].titulo)));
        DBGrid1->setColumnWidth(i, kColunas[i].largura);
    }
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    CB_Propriedade = new QComboBox(this);
    CB_Propriedade->setObjectName(QStringLiteral("CB_Propriedade"));
    CB_Propriedade->setMinimumWidth(320);
    CB_Layout = new QComboBox(this);
    CB_Layout->setObjectName(QStringLiteral("CB_Layout"));
    CB_Layout->setMinimumWidth(320);
    // The clerk picks the customer's form by its name; the export to run rides with it.
    for (const QString& e : exportacoes) CB_Layout->addItem(nomeDoFormulario(e), e);
    B_Imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    B_Imprimir->setObjectName(QStringLiteral("B_Imprimir"));
    B_Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    B_Fechar->setObjectName(QStringLiteral("B_Fechar"));

    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(new QLabel(QStringLiteral("Propriedade rural:"), this));
    opcoes->addWidget(CB_Propriedade);
    opcoes->addWidget(new QLabel(QStringLiteral("Formulário:"), this));
    opcoes->addWidget(CB_Layout);
    opcoes->addStretch();
    opcoes->addWidget(B_Imprimir);
    opcoes->addWidget(B_Fechar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(DBGrid1);
    principal->addLayout(opcoes);

    connect(B_Imprimir, &QPushButton::clicked, this, [this] { B_ImprimirClick(); });
    connect(B_Fechar, &QPushButton::clicked, this, &QWidget::close);

    CB_Propriedade->addItem(QStringLiteral("(nenhuma)"), 0.0);
    const db::Result propriedades = conexao_.execute(
        QStringLiteral("SELECT ID_PROPRIEDADE_RURAL, DESCRICAO, CIDADE, UF FROM ZELTA_COOP.PROPRIEDADE_RURAL "
                       "ORDER BY DESCRICAO"));
    for (const QVariantList& p : propriedades.rows)
        CB_Propriedade->addItem(QStringLiteral("%1 - %2 (%3/%4)")
                                    .arg(textoCelula(p.value(0)), p.value(1).toString(), p.value(2).toString(),
                                         p.value(3).toString()),
                                p.value(0).toDouble());
    Atualiza();
}

void TF_Devolucao_Nota_Saida::Atualiza() {
    const QVariant corrente = idDevolucaoCorrente();
    const db::Result r = conexao_.execute(QString::fromUtf8(kSqlDevolucoes));
    DBGrid1->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i)
        for (int c = 0; c < DBGrid1->columnCount(); ++c) {
            // The situation shows its word, as every coded column does.
            const QString texto = textoCelula(r.rows[i].value(c));
            auto* celula = new QTableWidgetItem(c == kColunaSituacao ? ui::codeWord(texto, kSituacoes) : texto);
            celula->setData(Qt::UserRole, r.rows[i].value(c));
            if (c != 3) celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, c, celula);
        }
    if (corrente.isNull() || !SelecionaDevolucao(corrente.toLongLong()))
        if (DBGrid1->rowCount() > 0) DBGrid1->setCurrentCell(0, 0);
}

QVariant TF_Devolucao_Nota_Saida::idDevolucaoCorrente() const {
    const int linha = DBGrid1->currentRow();
    if (linha < 0 || !DBGrid1->item(linha, 0)) return {};
    return DBGrid1->item(linha, 0)->data(Qt::UserRole);
}

double TF_Devolucao_Nota_Saida::idPropriedadeRural() const { return CB_Propriedade->currentData().toDouble(); }

bool TF_Devolucao_Nota_Saida::SelecionaDevolucao(qint64 id) {
    for (int i = 0; i < DBGrid1->rowCount(); ++i)
        if (DBGrid1->item(i, 0)->data(Qt::UserRole).toLongLong() == id) {
            DBGrid1->setCurrentCell(i, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return true;
        }
    return false;
}

void TF_Devolucao_Nota_Saida::MarcaDevolucoes(const QList<qint64>& ids) {
    const int corrente = DBGrid1->currentRow();
    DBGrid1->clearSelection();
    for (int i = 0; i < DBGrid1->rowCount(); ++i)
        if (ids.contains(DBGrid1->item(i, 0)->data(Qt::UserRole).toLongLong()))
            DBGrid1->selectionModel()->select(DBGrid1->model()->index(i, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (corrente >= 0)
        DBGrid1->selectionModel()->setCurrentIndex(DBGrid1->model()->index(corrente, 0), QItemSelectionModel::NoUpdate);
}

bool TF_Devolucao_Nota_Saida::SelecionaPropriedade(double id) {
    const int i = CB_Propriedade->findData(id);
    if (i < 0) return false;
    CB_Propriedade->setCurrentIndex(i);
    return true;
}

bool TF_Devolucao_Nota_Saida::SelecionaLayout(const QString& exportacao) {
    const int i = CB_Layout->findData(exportacao);
    if (i < 0) return false;
    CB_Layout->setCurrentIndex(i);
    return true;
}

QList<qint64> TF_Devolucao_Nota_Saida::marcadas() const {
    QList<qint64> ids;
    for (const QModelIndex& linha : DBGrid1->selectionModel()->selectedRows())
        ids << DBGrid1->item(linha.row(), 0)->data(Qt::UserRole).toLongLong();
    if (ids.isEmpty() && !idDevolucaoCorrente().isNull()) ids << idDevolucaoCorrente().toLongLong();
    std::sort(ids.begin(), ids.end());
    return ids;
}

void TF_Devolucao_Nota_Saida::gravaSelecao(const QList<qint64>& ids) {
    conexao_.execute(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"));
    for (qint64 id : ids) {
        db::Params p{db::Param{QStringLiteral("NUMERO"), id, db::FieldType::Integer}};
        conexao_.execute(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)"), p);
    }
}

void TF_Devolucao_Nota_Saida::B_ImprimirClick() {
    const QList<qint64> ids = marcadas();
    if (ids.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhuma devolução selecionada para impressão."), ui::mtWarning,
                                ui::mbOK);
        return;
    }
    const QString exportacao = CB_Layout->currentData().toString();
    if (exportacao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Escolha o formulário da impressão."), ui::mtWarning, ui::mbOK);
        return;
    }
    try {
        gravaSelecao(ids);
        executa_(exportacao, this, &RDprint1);
    } catch (const Abort&) {
        // The layout ended the print as it meant to (a dispatch, a refusal).
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(ui::exceptionMessage(e), ui::mtError, ui::mbOK);
    }
    Atualiza();
}

} // namespace zelta::host
