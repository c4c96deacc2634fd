// The transport sub-tab of an earlier incoming note: the freight and
// transport modalities a category imposes on a transport document, the
// transport mode and the carrier with their lookups, the CT-e issuer taken
// as the carrier, and the freight's cities.
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Pesquisa_p.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

using namespace notaentradaantiga;

namespace {

// The NF-e freight modalities, stored in the header as "C" (0), "F" (1) or
// their number; layouts before 4.00 know only 0 to 4 and 9.
const char* const kSqlModalidadeFrete = R"(SELECT /*PRG #1754*/ CODIGO_MODALIDADE_FRETE,
       CODIGO_MODALIDADE_FRETE || ' - ' || SUBSTR(DESCRICAO, 1, 120) DESCRICAO,
       DECODE(CODIGO_MODALIDADE_FRETE, 0, 'C', 1, 'F', TO_CHAR(CODIGO_MODALIDADE_FRETE)) CODIGO
  FROM ZELTA_FIS.MODALIDADE_FRETE_NFE
 WHERE CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9)
    OR SUBSTR(:VERSAO, 1, 1) IN ('4', '5', '6', '7', '8', '9')
 ORDER BY CODIGO_MODALIDADE_FRETE)";

const char* const kSqlModalidadeCategoria = R"(SELECT /*PRG #1754*/ TIPO_FRETE, ID_MODALIDADE_TRANSPORTE
  FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA
 WHERE CODIGO_CATEGORIA = :CATEGORIA
   AND (TIPO_FRETE IS NOT NULL OR ID_MODALIDADE_TRANSPORTE IS NOT NULL))";

const char* const kSqlPesquisaModalidade =
    R"(SELECT /*PRG #1754*/ CODIGO_MODALIDADE_TRANSPORTE "Código", DESCRICAO_MODALIDADE_TRANSP "Descrição"
  FROM ZELTA_MAT.MODALIDADE_TRANSPORTE
 WHERE UPPER(DESCRICAO_MODALIDADE_TRANSP) LIKE :WordSearch)";

const char* const kSqlPesquisaTransportadora =
    R"(SELECT /*PRG #1754*/ RAZAO_SOCIAL "Razão Social", SEQUENCIAL_TRANSPORTADORA "Código"
  FROM ZELTA_VEN.TRANSPORTADORA
 WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch)";

const char* const kSqlPesquisaCidade = R"(SELECT /*PRG #1754*/ ID_CIDADE "Código", DESCRICAO "Cidade", UF "UF"
  FROM ZELTA_FIN.CIDADE)";

QFrame* painelDe(QWidget* pai, const char* nome) {
    auto* p = new QFrame(pai);
    p->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    return p;
}

// An input the category imposes is locked and painted in the menu's colour.
void trava(QWidget* entrada, bool travada) {
    QPalette p = entrada->palette();
    p.setColor(QPalette::Base, travada ? entrada->palette().color(QPalette::Button)
                                       : QGuiApplication::palette().color(QPalette::Base));
    entrada->setPalette(p);
}

bool mesmoValor(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    bool x = false, y = false;
    const double da = a.toDouble(&x), dbv = b.toDouble(&y);
    return x && y ? da == dbv : a.toString().trimmed() == b.toString().trimmed();
}

} // namespace

void TF_Nota_Entrada_Detalhe::MontaTransporte() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    for (db::Query* q : {&Q_ModalidadeFrete, &Q_ModalidadeTransporte}) q->setDatabaseName(DataBaseName());
    Q_ModalidadeFrete.sql().setText(QString::fromUtf8(kSqlModalidadeFrete));
    Q_ModalidadeTransporte.sql().setText(QString::fromUtf8(kSqlModalidadeCategoria));
    DS_ModalidadeFrete.setDataSet(&Q_ModalidadeFrete);

    auto* grade = new QGridLayout();
    static_cast<QVBoxLayout*>(PnlTransporte->layout())->insertLayout(0, grade);
    Pn_ModalidadeFrete = painelDe(PnlTransporte, "Pn_ModalidadeFrete");
    Label17 = new QLabel(QStringLiteral("Modalidade Frete"), PnlTransporte);
    Label17->setObjectName(QStringLiteral("Label17"));
    DBLookupComboBox2 = new ui::DBLookupComboBox(QStringLiteral("DBLookupComboBox2"), Pn_ModalidadeFrete);
    DBLookupComboBox2->setDataSource(fonte);
    DBLookupComboBox2->setDataField(QStringLiteral("TIPO_FRETE"));
    DBLookupComboBox2->setListSource(&DS_ModalidadeFrete);
    DBLookupComboBox2->keyField = QStringLiteral("CODIGO");
    DBLookupComboBox2->listField = QStringLiteral("DESCRICAO");
    Pn_ModalidadeFrete->layout()->addWidget(DBLookupComboBox2);

    Pn_ModalidadeTransporte = painelDe(PnlTransporte, "Pn_ModalidadeTransporte");
    Label20 = new QLabel(QStringLiteral("Modalidade Transporte"), PnlTransporte);
    Label20->setObjectName(QStringLiteral("Label20"));
    DBEdit17 = editDe(Pn_ModalidadeTransporte, "DBEdit17", fonte, "CODIGO_MODALIDADE_TRANSPORTE");
    b_modalidade = new ui::SpeedButton(QStringLiteral("b_modalidade"), QStringLiteral("..."), Pn_ModalidadeTransporte,
                                       QStringLiteral("Pesquisa a modalidade de transporte (F3)"));
    DBText19 = textoDe(Pn_ModalidadeTransporte, "DBText19", fonte, "DESCRICAO_MODALIDADE_TRANSP");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit17, b_modalidade, DBText19})
        Pn_ModalidadeTransporte->layout()->addWidget(w);

    QFrame* transportadora = painelDe(PnlTransporte, "PnTransportadora");
    DBEdit13 = editDe(transportadora, "DBEdit13", fonte, "SEQUENCIAL_TRANSPORTADORA");
    b_transportadora = new ui::SpeedButton(QStringLiteral("b_transportadora"), QStringLiteral("..."), transportadora,
                                           QStringLiteral("Pesquisa a transportadora (F3)"));
    DBText18 = textoDe(transportadora, "DBText18", fonte, "RAZAO_SOCIAL");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit13, b_transportadora, DBText18})
        transportadora->layout()->addWidget(w);

    QFrame* origem = painelDe(PnlTransporte, "PnCidadeOrigem");
    DBEdit19 = editDe(origem, "DBEdit19", fonte, "ORIGEM_FRETE");
    btnCidadeOrigem = new ui::SpeedButton(QStringLiteral("btnCidadeOrigem"), QStringLiteral("..."), origem,
                                          QStringLiteral("Pesquisa o município de origem (F3)"));
    DBText3 = textoDe(origem, "DBText3", fonte, "CID_ORIG_DESC");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit19, btnCidadeOrigem, DBText3}) origem->layout()->addWidget(w);
    QFrame* destino = painelDe(PnlTransporte, "PnCidadeDestino");
    DBEdit22 = editDe(destino, "DBEdit22", fonte, "DESTINO_FRETE");
    btnCidadeDestino = new ui::SpeedButton(QStringLiteral("btnCidadeDestino"), QStringLiteral("..."), destino,
                                           QStringLiteral("Pesquisa o município de destino (F3)"));
    DBText20 = textoDe(destino, "DBText20", fonte, "CID_DEST_DESC");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit22, btnCidadeDestino, DBText20})
        destino->layout()->addWidget(w);

    grade->addWidget(Label17, 0, 0);
    grade->addWidget(Pn_ModalidadeFrete, 0, 1);
    grade->addWidget(Label20, 1, 0);
    grade->addWidget(Pn_ModalidadeTransporte, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Transportadora"), PnlTransporte), 2, 0);
    grade->addWidget(transportadora, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Município Origem"), PnlTransporte), 3, 0);
    grade->addWidget(origem, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("Município Destino"), PnlTransporte), 4, 0);
    grade->addWidget(destino, 4, 1);
    grade->setColumnStretch(1, 1);

    ui::bindClick(b_modalidade, this, &TF_Nota_Entrada_Detalhe::b_modalidadeClick);
    ui::bindClick(b_transportadora, this, &TF_Nota_Entrada_Detalhe::b_transportadoraClick);
    ui::bindClick(btnCidadeOrigem, this, &TF_Nota_Entrada_Detalhe::btnCidadeOrigemClick);
    ui::bindClick(btnCidadeDestino, this, &TF_Nota_Entrada_Detalhe::btnCidadeDestinoClick);
    ui::bindExit(DBEdit17, this, &TF_Nota_Entrada_Detalhe::DBEdit17Exit);
    ui::bindExit(DBEdit13, this, &TF_Nota_Entrada_Detalhe::DBEdit13Exit);
    ui::bindExit(DBEdit19, this, &TF_Nota_Entrada_Detalhe::DBEdit19Exit);
    ui::bindExit(DBEdit22, this, &TF_Nota_Entrada_Detalhe::DBEdit22Exit);
    // F3 opens each lookup's search while its button is enabled.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {
        {DBEdit17, b_modalidade}, {DBEdit13, b_transportadora}, {DBEdit19, btnCidadeOrigem}, {DBEdit22, btnCidadeDestino}};
    for (const auto& par : f3) {
        ui::SpeedButton* botao = par.second;
        ui::bindKeyDown(par.first, this, [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && botao->isEnabled()) botao->click();
        });
    }
}

void TF_Nota_Entrada_Detalhe::AbreModalidadeFrete() {
    AbreParametros();
    Q_ModalidadeFrete.close();
    Q_ModalidadeFrete.paramByName(QStringLiteral("VERSAO")).setValue(Q_Parametros.isEmpty() ? QVariant(QStringLiteral("3.10")) : Q_Parametros.fieldByName("VERSAO_NFE").value());
    Q_ModalidadeFrete.open();
    DBLookupComboBox2->reloadList();
}

void TF_Nota_Entrada_Detalhe::LiberaModalidades(bool frete, bool transporte) {
    if (frete) {
        for (QWidget* w : {static_cast<QWidget*>(Pn_ModalidadeFrete), static_cast<QWidget*>(Label17)}) w->setEnabled(true);
        trava(DBLookupComboBox2, false);
    }
    if (transporte) {
        for (QWidget* w : {static_cast<QWidget*>(Pn_ModalidadeTransporte), static_cast<QWidget*>(Label20)}) w->setEnabled(true);
        trava(DBEdit17, false);
    }
}

void TF_Nota_Entrada_Detalhe::AplicaModalidadesCategoria() {
    if (!tbsTransporte->tabVisible()) return;
    const QString modelo = campo("CODIGO_MODELO_DOCUMENTO").asString().trimmed();
    if (!ModeloTransporte(modelo)) {
        LiberaModalidades(true, true);
        return;
    }
    if (!editando(Cabecalho())) return;
    Q_ModalidadeTransporte.close();
    Q_ModalidadeTransporte.paramByName(QStringLiteral("CATEGORIA")).setValue(campo("SEQUENCIAL_CATEGORIA_ENTRADA").value());
    Q_ModalidadeTransporte.open();
    if (Q_ModalidadeTransporte.isEmpty()) {
        LiberaModalidades(true, true);
        return;
    }
    // The category's defaults replace the clerk's choice only when the category or the model changed.
    const bool mudou = !mesmoValor(campo("SEQUENCIAL_CATEGORIA_ENTRADA").value(), v_sequencial_categoria_entrada_old) ||
                       !mesmoValor(modelo, v_codigo_modelo_documento_old);
    const QString frete = Q_ModalidadeTransporte.fieldByName("TIPO_FRETE").asString().trimmed();
    if (!frete.isEmpty()) {
        Label17->setEnabled(false);
        Pn_ModalidadeFrete->setEnabled(false);
        trava(DBLookupComboBox2, true);
        if (!Q_ModalidadeFrete.active()) AbreModalidadeFrete();
        if (mudou) muda("TIPO_FRETE", frete);
    } else {
        LiberaModalidades(true, false);
    }
    const db::Field& modalidade = Q_ModalidadeTransporte.fieldByName("ID_MODALIDADE_TRANSPORTE");
    if (modalidade.isNull()) {
        LiberaModalidades(false, true);
        return;
    }
    Label20->setEnabled(false);
    Pn_ModalidadeTransporte->setEnabled(false);
    trava(DBEdit17, true);
    if (mudou) {
        // The category names the mode by its id, which the mode's exit resolves as a code.
        campo("CODIGO_MODALIDADE_TRANSPORTE").setAsString(modalidade.asString());
        DBEdit17Exit(DBEdit17);
    }
}

void TF_Nota_Entrada_Detalhe::b_modalidadeClick(QObject*) {
    DBEdit17->setFocus();
    const QVariant escolhida = pesquisa(kSqlPesquisaModalidade, 1, true);
    if (escolhida.isNull()) return;
    if (!editando(Cabecalho())) Cabecalho().edit();
    campo("CODIGO_MODALIDADE_TRANSPORTE").setAsString(escolhida.toString());
    DBEdit17Exit(b_modalidade);
}

void TF_Nota_Entrada_Detalhe::DBEdit17Exit(QObject*) {
    if (!editando(Cabecalho())) return;
    const QString codigo = campo("CODIGO_MODALIDADE_TRANSPORTE").asString().trimmed();
    if (codigo.isEmpty()) {
        muda("ID_MODALIDADE_TRANSPORTE", QVariant());
        muda("DESCRICAO_MODALIDADE_TRANSP", QVariant());
        muda("UTILIZA_PLACA", 0);
        return;
    }
    db::Query m(DataBaseName());
    m.open(QStringLiteral("SELECT /*PRG #1754*/ ID_MODALIDADE_TRANSPORTE, DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA "
                          "FROM ZELTA_MAT.MODALIDADE_TRANSPORTE WHERE CODIGO_MODALIDADE_TRANSPORTE = :CODIGO"),
           {{QStringLiteral("CODIGO"), codigo}});
    if (m.isEmpty()) recusa(DBEdit17, QStringLiteral("Modalidade de Transporte não encontrada!"), ui::mtWarning);
    muda("ID_MODALIDADE_TRANSPORTE", m.fieldByName("ID_MODALIDADE_TRANSPORTE").value());
    muda("DESCRICAO_MODALIDADE_TRANSP", m.fieldByName("DESCRICAO_MODALIDADE_TRANSP").value());
    muda("UTILIZA_PLACA", m.fieldByName("UTILIZA_PLACA").value());
    ExibePlacaVeiculo(m.fieldByName("UTILIZA_PLACA").asInteger() == 1);
}

void TF_Nota_Entrada_Detalhe::b_transportadoraClick(QObject*) {
    DBEdit13->setFocus();
    const QVariant escolhida = pesquisa(kSqlPesquisaTransportadora, 2, true);
    if (escolhida.isNull()) return;
    if (!editando(Cabecalho())) Cabecalho().edit();
    campo("SEQUENCIAL_TRANSPORTADORA").setValue(escolhida);
    DBEdit13Exit(b_transportadora);
}

void TF_Nota_Entrada_Detalhe::DBEdit13Exit(QObject*) {
    if (!editando(Cabecalho()) || !b_transportadora->isEnabled()) return;
    const db::Field& codigo = campo("SEQUENCIAL_TRANSPORTADORA");
    if (codigo.isNull() || codigo.asDecimal() <= core::Decimal(0)) {
        muda("RAZAO_SOCIAL", QVariant());
        return;
    }
    db::Query t(DataBaseName());
    t.open(QStringLiteral("SELECT /*PRG #1754*/ PLACA_VEICULO, UF_PLACA, RAZAO_SOCIAL, ID_ENTIDADE "
                          "FROM ZELTA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL"),
           {{QStringLiteral("SEQUENCIAL"), codigo.value()}});
    if (t.isEmpty()) recusa(DBEdit13, QStringLiteral("Tranportadora não encontrada ou não cadastrada!"), ui::mtWarning);
    // The carrier's vehicle replaces what was typed.
    campo("PLACA_VEICULO").setValue(t.fieldByName("PLACA_VEICULO").value());
    campo("UF_PLACA").setValue(t.fieldByName("UF_PLACA").value());
    campo("RAZAO_SOCIAL").setValue(t.fieldByName("RAZAO_SOCIAL").value());
    if (EntidadeAtiva(t.fieldByName("ID_ENTIDADE").value().toDouble()) == 0)
        recusa(DBEdit13,
               QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                              "Entidades! "),
               ui::mtError);
}

void TF_Nota_Entrada_Detalhe::AtualizaTransportadoraEmitente() {
    if (campo("CODIGO_MODELO_DOCUMENTO").asString().trimmed() != QLatin1String("57") || !tbsTransporte->tabVisible())
        return;
    if (mesmoValor(campo("CODIGO_FORNECEDOR").value(), v_codigo_fornecedor_old) &&
        mesmoValor(campo("CODIGO_CLIENTE").value(), v_codigo_cliente_old))
        return;
    db::Query& n = Cabecalho();
    if (!editando(n)) return;
    const bool inserindo = n.state() == db::State::Insert;
    const db::Field& cliente = campo("CODIGO_CLIENTE");
    const QVariant parte = cliente.asString().trimmed().isEmpty() ? campo("CODIGO_FORNECEDOR").value() : cliente.value();
    if (parte.isNull() || parte.toDouble() <= 0) {
        if (inserindo) {
            muda("SEQUENCIAL_TRANSPORTADORA", QVariant());
            muda("RAZAO_SOCIAL", QVariant());
        }
        return;
    }
    // The CT-e's issuer is the carrier whose entity has the counterpart's code.
    const QVariant achada = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1754*/ T.SEQUENCIAL_TRANSPORTADORA FROM ZELTA_VEN.TRANSPORTADORA T "
                       "JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE WHERE T.ID_ENTIDADE = :PARTE"),
        {{QStringLiteral("PARTE"), parte}}, QVariant(), DataBaseName());
    if (achada.isNull()) {
        muda("SEQUENCIAL_TRANSPORTADORA", QVariant());
    } else {
        const db::Field& atual = campo("SEQUENCIAL_TRANSPORTADORA");
        if (!mesmoValor(achada, atual.value())) {
            const bool troca = inserindo || atual.isNull() ||
                               ui::Dialogs::messageDlg(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"),
                                                       ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
            if (troca) muda("SEQUENCIAL_TRANSPORTADORA", achada);
        }
    }
    DBEdit13Exit(DBEdit13);
}

void TF_Nota_Entrada_Detalhe::EscolheCidade(ui::DBEdit* edit, const char* codigo) {
    edit->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant cidade =
        F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaCidade), 1, 2, 1, pgWordSearch, QStringLiteral("Cidade"));
    if (cidade.isNull()) return;
    if (!editando(Cabecalho())) Cabecalho().edit();
    campo(codigo).setValue(cidade);
}

void TF_Nota_Entrada_Detalhe::btnCidadeOrigemClick(QObject*) {
    EscolheCidade(DBEdit19, "ORIGEM_FRETE");
    DBEdit19Exit(btnCidadeOrigem);
}

void TF_Nota_Entrada_Detalhe::btnCidadeDestinoClick(QObject*) {
    EscolheCidade(DBEdit22, "DESTINO_FRETE");
    DBEdit22Exit(btnCidadeDestino);
}

void TF_Nota_Entrada_Detalhe::DescreveCidade(const char* codigo, const char* descricao) {
    if (!editando(Cabecalho())) return;
    const QVariant cidade = campo(codigo).value();
    // An id that matches no city leaves the description empty, without a message.
    muda(descricao, cidade.isNull() ? QVariant()
                                    : db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ DESCRICAO FROM ZELTA_FIN.CIDADE "
                                                                       "WHERE ID_CIDADE = :CIDADE"),
                                                        {{QStringLiteral("CIDADE"), cidade}}, QVariant(), DataBaseName()));
}

void TF_Nota_Entrada_Detalhe::DBEdit19Exit(QObject*) { DescreveCidade("ORIGEM_FRETE", "CID_ORIG_DESC"); }

void TF_Nota_Entrada_Detalhe::DBEdit22Exit(QObject*) { DescreveCidade("DESTINO_FRETE", "CID_DEST_DESC"); }

} // namespace zelta
