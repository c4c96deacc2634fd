#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCalfora.h"

#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "layouts/ChamadaLayout.h"
#include "layouts/PosicoesLayout.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace zelta::layouts {

TF_CertificadoInspecao* F_CertificadoInspecao = nullptr;

GrupoOpcoes::GrupoOpcoes(const QString& titulo, const QStringList& itens, QWidget* parent)
    : QWidget(parent) {
    auto* caixa = new QGroupBox(titulo, this);
    auto* l = new QVBoxLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], caixa);
        grupo_.addButton(b, i);
        l->addWidget(b);
    }
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(caixa);
}

int GrupoOpcoes::ItemIndex() const { return grupo_.checkedId(); }

void GrupoOpcoes::setItemIndex(int indice) {
    if (QAbstractButton* b = grupo_.button(indice)) {
        b->setChecked(true);
    } else if (QAbstractButton* marcado = grupo_.checkedButton()) {
        grupo_.setExclusive(false);
        marcado->setChecked(false);
        grupo_.setExclusive(true);
    }
}

namespace {

QLineEdit* edit(const QString& nome, QWidget* pai, const QString& texto = {}) {
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    return e;
}

// The report rows: one per order and product of the chosen orders' invoices
// (key 0), with the load's and the company's data the layouts print.
const char* const kRelatorio = R"SQL(
SELECT N.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO,
       NVL(MAX(PR.DESCRICAO_CERTIFICADO), MAX(PR.DESCRICAO)) DESCRICAO,
       NVL(MAX(PR.ESPECIE_VOLUME), 'CX') NATUREZA_VOLUME,
       SUM(I.PESO) PESO, SUM(I.QUANTIDADE) QUANTIDADE,
       CASE WHEN MIN(N.NOTA_SAIDA) = MAX(N.NOTA_SAIDA) THEN TO_CHAR(MIN(N.NOTA_SAIDA))
            ELSE TO_CHAR(MIN(N.NOTA_SAIDA)) || ' a ' || TO_CHAR(MAX(N.NOTA_SAIDA)) END NOTAS,
       CASE WHEN MIN(C.NOME) = MAX(C.NOME) THEN MIN(C.NOME) ELSE 'DIVERSOS' END CONSIGNATARIO,
       CASE WHEN MIN(C.CIDADE || ' - ' || C.UF) = MAX(C.CIDADE || ' - ' || C.UF) THEN MIN(C.CIDADE || ' - ' || C.UF)
            ELSE 'DIVERSOS' END DESTINO,
       MAX(E.RAZAO_SOCIAL) REMETENTE, MAX(E.RAZAO_SOCIAL) EMBARCADOR,
       MAX(E.MUNICIPIO || ' - ' || E.UF) PONTO_EMBARQUE, MAX(E.MUNICIPIO) CIDADE,
       MAX(E.ESTABELECIMENTO_ORIGEM) ESTABELECIMENTO_ORIGEM, NVL(MAX(N.MARCA), ' ') MARCA,
       TO_CHAR(MAX(E.SIF)) SIF, TO_CHAR(MAX(E.SIF)) SIF_EMPRESA, MAX(E.NOME_FANTASIA) NOME_FANTASIA,
       MAX(E.CODIGO_EMPRESA) CODIGO_EMPRESA,
       'RODOVIARIO' MEIO_TRANSPORTE, MAX(R.PLACA_VEICULO) PLACA_VEICULO,
       MAX(R.PLACA_VEICULO) || CASE WHEN MAX(R.PLACA_CARRETA) IS NULL THEN '' ELSE '/' || MAX(R.PLACA_CARRETA) END PLACAS,
       MAX(R.NUMERO_LACRE) NUMERO_LACRE, TO_CHAR(MAX(R.HORARIO_LACRE), 'HH24:MI') HORA_LACRE,
       MAX(N.DATA_EMISSAO) DATA_EMISSAO, MAX(P.OBSERVACAO_CERTIFICADO) OBSERVACAO_CERTIFICADO,
       MAX(PR.PRODUCAO_VALIDADE_PRODUTO) PRODUCAO_VALIDADE_PRODUTO,
       NVL(SUM(I.NUMERO_VOLUMES), SUM(I.QUANTIDADE)) NUMERO_VOLUMES, NVL(MAX(PR.EMBALAGEM), MAX(PR.ESPECIE_VOLUME)) EMBALAGEM
  FROM ZELTA_MAT.NOTA_SAIDA N
  JOIN ZELTA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN ZELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
 WHERE N.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)
   AND N.SITUACAO IN ('G', 'I')
 GROUP BY N.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO
 ORDER BY 3, 1)SQL";

// Page of RDprint1 each layout needs: the full-style certificates and the
// Glacen guides print down to row 51 and out to column 154; Morendo, Bravia
// and Quetzo down to row 53 at 8 lines and 20 cpi; Brelton on 48 lines at 8.
void preparaPagina(print::RDprint& p, const QString& exportacao) {
    static const QStringList completos = {
        QStringLiteral("ex_impressao_certificado_sanitario_glacen"),
        QStringLiteral("ex_impressao_certificado_sanitario_glacen_sorrada"),
        QStringLiteral("ex_ImpressaoCertificadoSanitarioGlacenPelorra"),
        QStringLiteral("ex_impressao_guia_transito_glacen"),
        QStringLiteral("ex_impressao_guia_transito_glacen_sorrada"),
        QStringLiteral("ex_ImpressaoGuiaTransitoGlacenPelorra"),
    };
    static const QStringList longos = {
        QStringLiteral("ex_impressao_certificado_sanitario_glacen_morendo"),
        QStringLiteral("ex_impressao_certificado_sanitario_bravia"),
        QStringLiteral("ex_impressao_certificado_sanitario_quetzo"),
    };
    p.TamanhoQteLPP = print::Seis;
    p.FonteTamanhoPadrao = print::S17cpp;
    if (completos.contains(exportacao)) {
        p.TamanhoQteLinhas = 51;
        p.TamanhoQteColunas = 156;
    } else if (longos.contains(exportacao)) {
        AplicaPagina(p, {57, 155, print::Oito, print::S20cpp, {}});
    } else if (exportacao == QLatin1String("ex_impressao_certificado_sanitario_ombrel")) {
        // The short form whose box reaches column 154.
        p.TamanhoQteLinhas = 44;
        p.TamanhoQteColunas = 156;
    } else if (exportacao == QLatin1String("ex_impressao_certificado_sanitario_austrena") ||
               exportacao == QLatin1String("ex_impressao_guia_transito_austrena")) {
        // Austrena's box ends on row 51, its lines of 150 at column 156.
        p.TamanhoQteLinhas = 51;
        p.TamanhoQteColunas = 156;
    } else if (exportacao == QLatin1String("ex_impressao_guia_transito_wdxbeef")) {
        // The edible goods' form dates on row 49.
        p.TamanhoQteLinhas = 51;
        p.TamanhoQteColunas = 136;
    } else if (exportacao == QLatin1String("ex_impressao_guia_transito_qzr_alimentos")) {
        // Its pieces of 125 from column 13 end on column 137.
        p.TamanhoQteLinhas = 44;
        p.TamanhoQteColunas = 140;
    } else if (exportacao == QLatin1String("ex_impressao_certificado_sanitario_aurelca")) {
        // Aurelca's own small form at 10 cpi; the lines per inch stay as they are.
        AplicaPagina(p, {44, 94, {}, print::S10cpp, {}});
    } else if (exportacao == QLatin1String("ex_impressao_guia_transito_camdrel")) {
        AplicaPagina(p, {68, 136, print::Oito, print::S17cpp, {}});
    } else if (exportacao == QLatin1String("ex_impressao_guia_transito_brelton")) {
        AplicaPagina(p, {48, 136, print::Oito, print::S17cpp, {}});
    } else {
        p.TamanhoQteLinhas = 44;
        p.TamanhoQteColunas = 136;
    }
}

} // namespace

TF_CertificadoInspecao::TF_CertificadoInspecao(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("F_CertificadoInspecao"));
    setCaption(QStringLiteral("Certificado de Inspeção"));
    resize(900, 620);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QFormLayout;
    combo_empresas = new QComboBox(this);
    combo_empresas->setObjectName(QStringLiteral("combo_empresas"));
    topo->addRow(QStringLiteral("Empresa"), combo_empresas);
    auto* linhaRomaneio = new QHBoxLayout;
    edRomaneio = edit(QStringLiteral("edRomaneio"), this);
    B_Carregar = new QPushButton(QStringLiteral("Carregar pedidos"), this);
    linhaRomaneio->addWidget(edRomaneio);
    linhaRomaneio->addWidget(B_Carregar);
    topo->addRow(QStringLiteral("Romaneio"), linhaRomaneio);
    raiz->addLayout(topo);

    DBGrid2 = new QListWidget(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrid2->setMinimumHeight(90);
    raiz->addWidget(new QLabel(QStringLiteral("Pedidos do romaneio (selecione os que o documento leva)"), this));
    raiz->addWidget(DBGrid2);

    auto* abas = new QTabWidget(this);
    auto* geral = new QWidget(abas);
    auto* g = new QGridLayout(geral);
    ZozazoRadioGroup1 = new GrupoOpcoes(QStringLiteral("Documento"),
                                        {QStringLiteral("Guia de Trânsito"), QStringLiteral("Certificado Sanitário"),
                                         QStringLiteral("Certificado Adicional")},
                                        geral);
    g->addWidget(ZozazoRadioGroup1, 0, 0, 5, 1);
    auto* campos = new QFormLayout;
    edNumeroDocumento = edit(QStringLiteral("edNumeroDocumento"), geral);
    edSerie = edit(QStringLiteral("edSerie"), geral, QStringLiteral("1"));
    edGrau1 = edit(QStringLiteral("edGrau1"), geral, QStringLiteral("0"));
    edGrau2 = edit(QStringLiteral("edGrau2"), geral, QStringLiteral("GRAUS"));
    edVias = new QSpinBox(geral);
    edVias->setRange(0, 99);
    edVias->setValue(3);
    edit_data_emissao = new ui::DateEdit(QStringLiteral("edit_data_emissao"), geral);
    ZozazoDateTimeEdit3 = new QTimeEdit(QTime(0, 0), geral);
    ZozazoDateTimeEdit3->setDisplayFormat(QStringLiteral("HH:mm"));
    // The seal number comes from the load (the report's NUMERO_LACRE); the
    // form keeps the member but no layout reads it, so it is not shown (placed
    // nowhere, it covered the document group's title).
    edtNLacre = edit(QStringLiteral("edtNLacre"), geral);
    edtNLacre->hide();
    campos->addRow(QStringLiteral("Número do documento"), edNumeroDocumento);
    campos->addRow(QStringLiteral("Série"), edSerie);
    auto* graus = new QHBoxLayout;
    graus->addWidget(edGrau1);
    graus->addWidget(edGrau2);
    campos->addRow(QStringLiteral("Temperatura"), graus);
    campos->addRow(QStringLiteral("Vias"), edVias);
    campos->addRow(QStringLiteral("Data Emissão"), edit_data_emissao);
    campos->addRow(QStringLiteral("Hora Lacre"), ZozazoDateTimeEdit3);
    g->addLayout(campos, 0, 1, 5, 1);
    auto* trocas = new QFormLayout;
    edit_notas = edit(QStringLiteral("edit_notas"), geral);
    edit_consignatario = edit(QStringLiteral("edit_consignatario"), geral);
    edit_destino = edit(QStringLiteral("edit_destino"), geral);
    edit_remetente = edit(QStringLiteral("edit_remetente"), geral);
    edit_embarcador = edit(QStringLiteral("edit_embarcador"), geral);
    EdtSIF = edit(QStringLiteral("EdtSIF"), geral);
    trocas->addRow(QStringLiteral("Notas"), edit_notas);
    trocas->addRow(QStringLiteral("Consignatário"), edit_consignatario);
    trocas->addRow(QStringLiteral("Destino"), edit_destino);
    trocas->addRow(QStringLiteral("Remetente"), edit_remetente);
    trocas->addRow(QStringLiteral("Embarcador"), edit_embarcador);
    trocas->addRow(QStringLiteral("SIF"), EdtSIF);
    g->addLayout(trocas, 0, 2, 5, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprime Data de Validade"), geral);
    CheckBox2 = new QCheckBox(QStringLiteral("Com Desdobramento de Transferência"), geral);
    g->addWidget(CheckBox1, 5, 1);
    g->addWidget(CheckBox2, 5, 2);
    abas->addTab(geral, QStringLiteral("Parâmetros"));

    auto* obs = new QWidget(abas);
    auto* o = new QFormLayout(obs);
    edObsGeral = edit(QStringLiteral("edObsGeral"), obs);
    connect(edObsGeral, &QLineEdit::textEdited, edObsGeral, [e = edObsGeral](const QString& t) {
        const int pos = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(pos);
    });
    edObsPedido = edit(QStringLiteral("edObsPedido"), obs);
    Memo1 = new QPlainTextEdit(obs);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    DBMemo1 = new QPlainTextEdit(obs);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    o->addRow(QStringLiteral("Observação Geral"), edObsGeral);
    o->addRow(QStringLiteral("Observações Corpo"), Memo1);
    o->addRow(QStringLiteral("Observação do pedido"), DBMemo1);
    abas->addTab(obs, QStringLiteral("Observações"));

    auto* transf = new QWidget(abas);
    auto* t = new QFormLayout(transf);
    edtPontoEmbarque = edit(QStringLiteral("edtPontoEmbarque"), transf);
    edtMarca = edit(QStringLiteral("edtMarca"), transf);
    edtEstabelecimentoOrigem = edit(QStringLiteral("edtEstabelecimentoOrigem"), transf);
    edtRemetente = edit(QStringLiteral("edtRemetente"), transf);
    edtEmbarcador = edit(QStringLiteral("edtEmbarcador"), transf);
    t->addRow(QStringLiteral("Ponto de Embarque"), edtPontoEmbarque);
    t->addRow(QStringLiteral("Marca"), edtMarca);
    t->addRow(QStringLiteral("Estabelecimento de Origem"), edtEstabelecimentoOrigem);
    t->addRow(QStringLiteral("Remetente"), edtRemetente);
    t->addRow(QStringLiteral("Embarcador"), edtEmbarcador);
    abas->addTab(transf, QStringLiteral("Desdobramento de Transferência"));
    raiz->addWidget(abas);

    auto* botoes = new QHBoxLayout;
    B_Visualiza = new QPushButton(QStringLiteral("Visualizar"), this);
    B_Imprime = new QPushButton(QStringLiteral("Imprimir"), this);
    B_Fechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addStretch();
    botoes->addWidget(B_Visualiza);
    botoes->addWidget(B_Imprime);
    botoes->addWidget(B_Fechar);
    raiz->addLayout(botoes);

    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 136;
    RDprint1.FonteTamanhoPadrao = print::S17cpp;
    RDprint2.TamanhoQteLinhas = 50;
    RDprint2.TamanhoQteColunas = 92;
    RDprint2.FonteTamanhoPadrao = print::S10cpp;

    auto protegido = [this](auto&& acao) {
        return [this, acao] {
            try {
                acao();
            } catch (...) {
                if (Application)
                    Application->handleException(this, std::current_exception());
            }
        };
    };
    connect(B_Carregar, &QPushButton::clicked, this, protegido([this] { carregaPedidos(); }));
    connect(B_Visualiza, &QPushButton::clicked, this, protegido([this] { imprime(true); }));
    connect(B_Imprime, &QPushButton::clicked, this, protegido([this] { imprime(false); }));
    connect(B_Fechar, &QPushButton::clicked, this, &QWidget::close);
    connect(DBGrid2, &QListWidget::currentRowChanged, this, [this](int linha) {
        DBMemo1->setPlainText(linha >= 0 ? DBGrid2->item(linha)->data(Qt::UserRole + 1).toString() : QString());
    });

    if (db::Database::find(DataBaseName())) {
        Q_Empresa.open(QStringLiteral("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL NOME_EMPRESA, "
                                      "       E.MUNICIPIO || ' - ' || E.UF CIDADE "
                                      "  FROM ZELTA_FIS.EMPRESA E ORDER BY E.CODIGO_EMPRESA"));
        for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
            combo_empresas->addItem(QStringLiteral("%1 - %2").arg(Q_Empresa.fieldByName("CODIGO_EMPRESA").asString(),
                                                                  Q_Empresa.fieldByName("NOME_EMPRESA").asString()),
                                    Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
        Q_Empresa.first();
    }
    const auto aoEscolherEmpresa = [this] {
        const QVariant codigo = combo_empresas->currentData();
        for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
            if (Q_Empresa.fieldByName("CODIGO_EMPRESA").value() == codigo)
                break;
        // The company's print parameters fill the document's series, degrees and copies.
        db::Query p(DataBaseName());
        p.open(QStringLiteral("SELECT NVL(P.SERIE_CERTIFICADO, '1') SERIE, NVL(P.GRAUS_CERTIFICADO, '0') GRAUS, "
                              "       NVL(P.VIAS_CERTIFICADO, 3) VIAS, NVL(P.INFORMAR_NUMERO_SIF, 0) INFORMAR_NUMERO_SIF, "
                              "       TO_CHAR(E.SIF) SIF "
                              "  FROM ZELTA_FIS.EMPRESA E LEFT JOIN ZELTA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA "
                              " WHERE E.CODIGO_EMPRESA = :EMPRESA"),
               {{QStringLiteral("EMPRESA"), codigo}});
        if (p.eof())
            return;
        edSerie->setText(p.fieldByName("SERIE").asString());
        edGrau1->setText(p.fieldByName("GRAUS").asString());
        edVias->setValue(static_cast<int>(p.fieldByName("VIAS").asInteger()));
        const bool informaSif = p.fieldByName("INFORMAR_NUMERO_SIF").asInteger() == 1;
        EdtSIF->setText(informaSif ? p.fieldByName("SIF").asString() : QString());
        EdtSIF->setEnabled(informaSif);
    };
    connect(combo_empresas, &QComboBox::currentIndexChanged, this, aoEscolherEmpresa);
    // The window opens on the session's company, with its print parameters.
    for (int i = 0; i < combo_empresas->count(); ++i)
        if (combo_empresas->itemData(i).toInt() == EmpresaAtual()) {
            const QSignalBlocker quieto(combo_empresas);
            combo_empresas->setCurrentIndex(i);
            break;
        }
    if (combo_empresas->count() > 0) aoEscolherEmpresa();
    fireCreate();
}

TF_CertificadoInspecao::~TF_CertificadoInspecao() {
    if (F_CertificadoInspecao == this)
        F_CertificadoInspecao = nullptr;
}

bool TF_CertificadoInspecao::temHoraLacre() const { return ZozazoDateTimeEdit3->time() != QTime(0, 0); }

QDate TF_CertificadoInspecao::dataEmissao() const { return edit_data_emissao->date(); }

void TF_CertificadoInspecao::carregaPedidos() {
    bool ok = false;
    const qint64 romaneio = edRomaneio->text().trimmed().toLongLong(&ok);
    if (!ok) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe o número do romaneio!"), ui::mtInformation, ui::mbOK);
        return;
    }
    Q_Pedidos.close();
    Q_Pedidos.open(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.NOME, P.OBSERVACAO_CERTIFICADO "
                                  "  FROM ZELTA_VEN.PEDIDO P "
                                  "  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                                  " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.CODIGO_EMPRESA = :EMPRESA "
                                  " ORDER BY P.NUMERO_PEDIDO"),
                   {{QStringLiteral("ROMANEIO"), romaneio}, {QStringLiteral("EMPRESA"), combo_empresas->currentData()}});
    DBGrid2->clear();
    for (Q_Pedidos.first(); !Q_Pedidos.eof(); Q_Pedidos.next()) {
        auto* item = new QListWidgetItem(QStringLiteral("Pedido %1 - %2").arg(Q_Pedidos.fieldByName("NUMERO_PEDIDO").asString(),
                                                                          Q_Pedidos.fieldByName("NOME").asString()),
                                         DBGrid2);
        item->setData(Qt::UserRole, Q_Pedidos.fieldByName("SEQUENCIAL_PEDIDO").value());
        item->setData(Qt::UserRole + 1, Q_Pedidos.fieldByName("OBSERVACAO_CERTIFICADO").asString());
    }
    if (DBGrid2->count() == 0)
        ui::Dialogs::messageDlg(QStringLiteral("Nenhum pedido deste romaneio para a empresa escolhida."), ui::mtInformation,
                                ui::mbOK);
}

QString TF_CertificadoInspecao::nomeExportacao() const {
    const QString coluna = ZozazoRadioGroup1->ItemIndex() == 0 ? QStringLiteral("imprime_guia_transito")
                                                               : QStringLiteral("imprime_certificado_inspecao");
    return LeConfiguracao(coluna).toString().trimmed();
}

void TF_CertificadoInspecao::abreRelatorio() {
    Q_Relatorio.close();
    Q_Relatorio.open(QString::fromUtf8(kRelatorio), {});
}

void TF_CertificadoInspecao::imprime(bool visualizar, const LayoutEscolhido* escolhido) {
    const int tipo = ZozazoRadioGroup1->ItemIndex();
    if (tipo < 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe o tipo de Documento para imprimir!"), ui::mtInformation, ui::mbOK);
        return;
    }
    const QList<QListWidgetItem*> escolhidos = DBGrid2->selectedItems();
    if (escolhidos.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Selecione os pedidos do documento!"), ui::mtInformation, ui::mbOK);
        return;
    }
    bool ok = false;
    const int numero = edNumeroDocumento->text().trimmed().toInt(&ok);
    if (!ok || numero <= 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe o número do documento!"), ui::mtInformation, ui::mbOK);
        return;
    }
    NumeroDocumento = numero;
    LimpaClausulaIn(0);
    for (QListWidgetItem* item : escolhidos)
        InsereClausulaIn(0, item->data(Qt::UserRole).toInt());
    QuantidadeDiversos = static_cast<int>(escolhidos.size());
    abreRelatorio();
    if (Q_Relatorio.eof()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há produtos para imprimir!"), ui::mtError, ui::mbOK);
        return;
    }
    // A guide's layout takes the edible goods' form when the selection's first product is edible.
    if (tipo == 0) layout_comestivel = TesteComestivel(EscopoComestivel::Selecao) ? 1 : 0;
    iniciaImpressao(Q_Relatorio.fieldByName("CONSIGNATARIO").asString(),
                    Q_Relatorio.fieldByName("DESTINO").asString());
    Total_Quantidade = Total_Peso = core::Decimal();
    for (Q_Relatorio.first(); !Q_Relatorio.eof(); Q_Relatorio.next()) {
        Total_Quantidade += Q_Relatorio.fieldByName("QUANTIDADE").asDecimal();
        Total_Peso += Q_Relatorio.fieldByName("PESO").asDecimal();
    }
    Q_Relatorio.first();
    Q_Verifica_Imprime_Dados.close();
    Q_Verifica_Imprime_Dados.open(QStringLiteral("SELECT NVL(IMPRIME_DADOS_CERTIFICADO, 0) IMPRIME_DADOS_CERTIFICADO, "
                                                 "       CODIGO_EMPRESA, NVL(SOMA_FRETE_NOTA, 0) SOMA_FRETE_NOTA "
                                                 "  FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                  {{QStringLiteral("EMPRESA"), combo_empresas->currentData()}});
    Q_SIF.close();
    Q_SIF.open(QStringLiteral("SELECT DISTINCT LE.CODIGO_SIF SIF "
                              "  FROM ZELTA_VEN.ITEM_PEDIDO IP, ZELTA_VEN.ITEM_PEDIDO_LOTE IPL, ZELTA_PCP.LOTE_ENTRADA LE "
                              " WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO "
                              "   AND LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE "
                              "   AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0) "
                              " ORDER BY 1"));

    const QString nome = escolhido ? escolhido->nome : nomeExportacao();
    using Layout = void (*)(TF_CertificadoInspecao**);
    Layout layout = escolhido ? escolhido->layout : nullptr;
    try {
        if (!layout) layout = reinterpret_cast<Layout>(EnderecoLayout(nome));
    } catch (const ErroCarregandoDll&) {
        ui::Dialogs::messageDlg(tipo == 0 ? QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!")
                                          : QStringLiteral("Não foi possível executar a impressão do(s) certificado(s) sanitário!"),
                                ui::mtError, ui::mbOK);
        return;
    }
    // The mid-size certificates print on the second printer.
    print::RDprint& impressora = ImprimeNaSegundaImpressora(nome) ? RDprint2 : RDprint1;
    preparaPagina(impressora, nome);
    impressora.OpcoesPreview.Preview = visualizar;
    impressora.Titulo = caption();
    F_CertificadoInspecao = this;
    TF_CertificadoInspecao* forma = this;
    impressora.Abrir();
    try {
        layout(&forma);
    } catch (...) {
        // A layout that fails leaves no half-printed job behind.
        impressora.Descartar();
        throw;
    }
    impressora.Fechar();
}

void ExecutaCertificadoInspecao(bool modal) {
    GaranteConexaoBiblioteca();
    F_CertificadoInspecao = Application->createForm<TF_CertificadoInspecao>();
    ShowLibraryForm(F_CertificadoInspecao, modal);
}

} // namespace zelta::layouts
