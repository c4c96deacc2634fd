#include "layouts/certificates/U_CurtoJanela.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoContrato.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "layouts/DescricaoVerificada.h"
#include "platform/core/Exception.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include <deque>

namespace zelta::layouts {

namespace {

QString campo(const TF_CertificadoInspecao& f, const char* nome) {
    return f.Q_Relatorio.fieldByName(QString::fromLatin1(nome)).asString();
}

// The edit's text when, trimmed, it is not empty; else the row's value.
QString editado(const QLineEdit* e, const QString& linha) { return e->text().trimmed().isEmpty() ? linha : e->text(); }

// Memo1's lines as the memo counts them: none for an empty text, and a last
// line break does not open another.
QStringList linhasMemo(const QPlainTextEdit* memo) {
    QString texto = memo->toPlainText();
    if (texto.isEmpty()) return {};
    if (texto.endsWith(u'\n')) texto.chop(1);
    return texto.split(u'\n');
}

// The band's own columns and row flags.
const QString kValidade = QStringLiteral("#VALIDADE");
const QString kFechamento = QStringLiteral("#FECHAMENTO");
const QString kObsTopo = QStringLiteral("#OBS_TOPO");
const QString kObsMeio = QStringLiteral("#OBS_MEIO");
const QString kPecaObs = QStringLiteral("#PECA_OBS");
const QString kItem = QStringLiteral("#ITEM");
const QString kNaoItem = QStringLiteral("#NAO_ITEM");
const QString kSegue = QStringLiteral("#SEGUE");
const QString kForaDoTopo = QStringLiteral("#FORA_DO_TOPO");
const QString kSoComEspaco = QStringLiteral("#SO_COM_ESPACO");
const QString kLimite = QStringLiteral("#LIMITE");
const QString kNaLinha = QStringLiteral("#CONTINUA_NA_LINHA");
const QString kLinhaContinua = QStringLiteral("#LINHA_CONTINUA");

// A row of the band after the items.
QVariantHash nota(const QString& coluna, const QString& texto) { return {{coluna, texto}, {kNaoItem, true}}; }

// The source a box's cells read: "C" and the cell's index in its table.
const QString kFonteQuadroJanela = QStringLiteral("quadroJanela");
const QString kMetodoC = QStringLiteral("metodoC");
const QString kTransferencia = QStringLiteral("transferencia");

// A box's cells as foot blocks over the window and the report's current
// row, in the table's order: a cell whose condition or value leaves it out
// names the condition; the SIF list is a list block of its own, one
// position per SIF after the cell's text, five columns apart from the
// cell's column; reopening Q_SIF alone, a list block without positions.
struct QuadroDados {
    std::deque<std::vector<Posicao>> mapas;
    std::vector<FolhaLayout::BlocoRodape> blocos;
    QHash<QString, QString> fixos; // each list's text before every SIF
};

QString quandoCelula(const CelulaCurta& c) {
    QStringList partes;
    switch (c.quando) {
    case QuandoCurto::Sempre: break;
    case QuandoCurto::MetodoC: partes << kMetodoC; break;
    case QuandoCurto::ForaMetodoC: partes << u'!' + kMetodoC; break;
    case QuandoCurto::Transferencia: partes << kTransferencia; break;
    case QuandoCurto::SemTransferencia: partes << u'!' + kTransferencia; break;
    }
    switch (c.valor) {
    case ValorCurto::OrigemForaMetodoC: partes << QStringLiteral("origemForaMetodoC"); break;
    case ValorCurto::OrigemSoMetodoC: partes << QStringLiteral("origemSoMetodoC"); break;
    case ValorCurto::HoraLacre: partes << QStringLiteral("horaLacre"); break;
    case ValorCurto::Vias: partes << QStringLiteral("vias"); break;
    default: break;
    }
    return partes.join(u'+');
}

// The parties' and the destination's cells print up to the sheet's edge, as
// PosicaoDeParte's do.
bool celulaDeParte(ValorCurto v) {
    switch (v) {
    case ValorCurto::Remetente:
    case ValorCurto::RemetenteLinha:
    case ValorCurto::Consignatario:
    case ValorCurto::Consignatario34:
    case ValorCurto::Embarcador:
    case ValorCurto::EmbarcadorLinha:
    case ValorCurto::EmbarcadorLayout:
    case ValorCurto::Destino: return true;
    default: return false;
    }
}

QuadroDados QuadroDosDados(std::span<const CelulaCurta> celulas) {
    QuadroDados q;
    std::vector<Posicao>* mapa = nullptr;
    for (size_t i = 0; i < celulas.size(); ++i) {
        const CelulaCurta& c = celulas[i];
        if (c.valor == ValorCurto::ListaSif || c.valor == ValorCurto::ReabreSif) {
            const QString lista = QStringLiteral("sif%1").arg(i);
            q.fixos.insert(lista, c.texto ? QString::fromUtf8(c.texto) : QString());
            std::vector<Posicao>& sif = q.mapas.emplace_back();
            if (c.valor == ValorCurto::ListaSif) sif.push_back({c.linha, c.coluna, QStringLiteral("SIF"), {}, c.fonte});
            q.blocos.push_back({{}, sif, quandoCelula(c), 0, lista, 5});
            mapa = nullptr;
            continue;
        }
        if (!mapa) {
            mapa = &q.mapas.emplace_back();
            q.blocos.push_back({kFonteQuadroJanela, {}});
        }
        mapa->push_back({c.linha, c.coluna, QStringLiteral("C%1").arg(i), {}, c.fonte, quandoCelula(c), false,
                         celulaDeParte(c.valor)});
        q.blocos.back().posicoes = *mapa;
    }
    return q;
}

// The SIF numbers of the orders' lots, Q_SIF reopened, each after the text.
LinhasLayout sifsJanela(TF_CertificadoInspecao& f, const QString& fixo) {
    LinhasLayout r;
    f.Q_SIF.close();
    f.Q_SIF.open();
    for (f.Q_SIF.first(); !f.Q_SIF.eof(); f.Q_SIF.next())
        r.push_back({{QStringLiteral("SIF"), fixo + f.Q_SIF.fieldByName("SIF").asString()}});
    return r;
}

Condicoes condicoesQuadro(const ImpressaoCurtaJanela& p) {
    TF_CertificadoInspecao& f = p.f;
    const auto transferencia = [&f] { return f.CheckBox2->isChecked(); };
    return {{kMetodoC, [&p] { return p.metodoC; }},
            {kTransferencia, transferencia},
            {QStringLiteral("origemForaMetodoC"), [&p, transferencia] { return transferencia() || !p.metodoC; }},
            {QStringLiteral("origemSoMetodoC"), [&p, transferencia] { return transferencia() || p.metodoC; }},
            {QStringLiteral("horaLacre"), [&f] { return f.temHoraLacre(); }},
            {QStringLiteral("vias"), [&f] { return f.edVias->value() > 0; }}};
}

// What each cell prints, by its index.
FonteDados valorQuadro(ImpressaoCurtaJanela& p, std::span<const CelulaCurta> celulas) {
    return [&p, celulas](const QString& nome) -> QVariant {
        TF_CertificadoInspecao& f = p.f;
        const bool transferencia = f.CheckBox2->isChecked();
        const auto sobrepoe = [](const QLineEdit* e, const QString& valor) { return e->text().isEmpty() ? valor : e->text(); };
        const auto oudiversos = [&f](const QString& digitado, const QString& valor) {
            return !digitado.isEmpty() ? digitado : f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : valor;
        };
        const auto origem = [&f, transferencia] {
            if (transferencia) return f.edtEstabelecimentoOrigem->text();
            const QString estabelecimento = campo(f, "ESTABELECIMENTO_ORIGEM");
            return !estabelecimento.isEmpty() ? estabelecimento
                                              : campo(f, "MARCA") + QStringLiteral(" - S.I.F ") + campo(f, "SIF");
        };
        const CelulaCurta& c = celulas[nome.mid(1).toUInt()];
        switch (c.valor) {
        case ValorCurto::Texto: return c.texto ? QString::fromUtf8(c.texto) : QString();
        case ValorCurto::Notas: return sobrepoe(f.edit_notas, campo(f, "NOTAS"));
        case ValorCurto::Serie: return f.edSerie->text();
        case ValorCurto::Peso: return ValorAlinhado(p.peso, "#,##0.000", 15);
        case ValorCurto::Quantidade: return ValorAlinhado(p.quantidade, "#,##0.00", 9);
        case ValorCurto::Quantidade3: return ValorAlinhado(p.quantidade, "#,##0.000", 9);
        case ValorCurto::PesoFormulario: return ValorAlinhado(f.Total_Formulario_Peso, "#,##0.000", 15);
        case ValorCurto::QuantidadeFormulario: return ValorAlinhado(f.Total_Formulario_Qtde, "#,##0.00", 9);
        case ValorCurto::Graus: return f.edGrau1->text() + u' ' + f.edGrau2->text();
        case ValorCurto::PontoEmbarque: return transferencia ? f.edtPontoEmbarque->text() : campo(f, "PONTO_EMBARQUE");
        case ValorCurto::Remetente: return transferencia ? f.edtRemetente->text() : p.remetente;
        case ValorCurto::RemetenteLinha: return transferencia ? f.edtRemetente->text() : campo(f, "REMETENTE");
        case ValorCurto::Marca: return transferencia ? f.edtMarca->text() : campo(f, "MARCA");
        case ValorCurto::MarcaTransferencia: return f.edtMarca->text();
        case ValorCurto::MarcaLinha: return campo(f, "MARCA");
        case ValorCurto::Consignatario: return oudiversos(f.edit_consignatario->text(), p.consignatario);
        case ValorCurto::Consignatario34: return oudiversos(f.edit_consignatario->text().left(34), p.consignatario);
        case ValorCurto::Origem:
        case ValorCurto::OrigemForaMetodoC:
        case ValorCurto::OrigemSoMetodoC: return origem();
        case ValorCurto::Embarcador: return transferencia ? f.edtEmbarcador->text() : p.embarcador;
        case ValorCurto::EmbarcadorLinha: return transferencia ? f.edtEmbarcador->text() : campo(f, "EMBARCADOR");
        case ValorCurto::EmbarcadorLayout: return p.embarcador;
        case ValorCurto::Placa: return QStringLiteral("RODOVIARIO - ") + campo(f, "PLACA_VEICULO");
        case ValorCurto::Meio: return campo(f, "MEIO_TRANSPORTE");
        case ValorCurto::Destino: return oudiversos(f.edit_destino->text(), campo(f, "DESTINO"));
        case ValorCurto::HoraLacre: return f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
        case ValorCurto::Lacre: return campo(f, "NUMERO_LACRE");
        case ValorCurto::Vias:
        case ValorCurto::ViasSempre: return Picture(QStringLiteral("00"), f.edVias->value());
        case ValorCurto::Cidade24: return AlinhaDireita(campo(f, "CIDADE"), 24);
        case ValorCurto::CidadeVirgula24: return AlinhaDireita(campo(f, "CIDADE") + u',', 24);
        case ValorCurto::CidadeEmpresa30:
            return AlinhaDireita(
                (f.Q_Empresa.active() ? f.Q_Empresa.fieldByName("CIDADE").asString() : QString()) + u',', 30);
        case ValorCurto::ListaSif:
        case ValorCurto::ReabreSif: return {};
        case ValorCurto::Obs1:
        case ValorCurto::Obs2:
            return PecaObservacao82(campo(f, "OBSERVACAO_CERTIFICADO"), c.valor == ValorCurto::Obs1 ? 0 : 1);
        case ValorCurto::Dia: return p.data.toString(QStringLiteral("dd"));
        case ValorCurto::Mes: return MesExtenso(p.data.month());
        case ValorCurto::Ano4: return p.data.toString(QStringLiteral("yyyy"));
        case ValorCurto::Ano2: return p.data.toString(QStringLiteral("yy"));
        }
        return {};
    };
}

} // namespace

MembroCurtoJanela MembroCurtoJanela::Itens(int F, int P, int descricao, int peso, int quantidade, int natureza,
                                           int larguraQuantidade) {
    MembroCurtoJanela m;
    m.F = F;
    m.P = P;
    m.item.descricao = descricao;
    m.item.peso = peso;
    m.item.quantidade = quantidade;
    m.item.natureza = natureza;
    m.item.larguraQuantidade = larguraQuantidade;
    return m;
}

void MembroCurtoJanela::pecas(FonteObs fonte, const QString& juncaoTextos, int largura, int coluna) {
    notas = NotasCurtas2::Pecas;
    fonteObs = fonte;
    juncao = juncaoTextos;
    W = largura;
    colPecas = coluna;
}

void MembroCurtoJanela::linhasMemo(int asteriscos, int coluna) {
    notas = NotasCurtas2::LinhasMemo;
    K = asteriscos;
    colFechamento = coluna;
}

void MembroCurtoJanela::continuaEm(ContinuaCurta onde, int coluna) {
    continua = onde;
    colContinua = coluna;
}

QuadroMembroCurto QuadroCurto(std::span<const CelulaCurta> celulas, int linhaDepois) {
    QuadroMembroCurto q;
    q.linhaDepois = linhaDepois;
    q.celulas = celulas;
    return q;
}

void ImprimeComLotes(TF_CertificadoInspecao& f, const QString& tagLotes, const std::function<void()>& impressao) {
    MarcacaoLotes lotes(TipoDocumentoCertificado(f.ZozazoRadioGroup1->ItemIndex()), f.NumeroDocumento, tagLotes);
    if (!f.Q_Relatorio.isEmpty()) lotes.marcaSelecao();
    impressao();
    lotes.conclui();
}

ImpressaoCurtaJanela::ImpressaoCurtaJanela(TF_CertificadoInspecao& forma, MembroCurtoJanela membro)
    : f(forma), m(std::move(membro)) {
    if (m.P <= 0 || m.F <= 0 || (m.notas == NotasCurtas2::Pecas && m.W <= 0) || !m.bloco)
        throw Exception(QStringLiteral("Geometria de layout curto inválida: %1 linhas a partir da linha %2.").arg(m.P).arg(m.F));
}

void ImpressaoCurtaJanela::imprime() {
    db::DataSet& q = f.Q_Relatorio;
    metodoC = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C");
    q.first();
    consignatario = campo(f, "CONSIGNATARIO");
    remetente = campo(f, "REMETENTE");
    embarcador = campo(f, "EMBARCADOR");
    switch (m.cabecalho) {
    case CabecalhoCurto::Linha: break;
    case CabecalhoCurto::Edicao:
        remetente = editado(f.edit_remetente, remetente);
        embarcador = editado(f.edit_embarcador, embarcador);
        [[fallthrough]];
    case CabecalhoCurto::SoConsignatario: consignatario = editado(f.edit_consignatario, consignatario); break;
    case CabecalhoCurto::EdicaoAparada:
        if (!f.edit_consignatario->text().trimmed().isEmpty()) consignatario = f.edit_consignatario->text().trimmed();
        break;
    }
    if (m.corteConsignatario > 0) consignatario = consignatario.left(m.corteConsignatario);
    destino = campo(f, "DESTINO");
    data = m.data == DataCurta::Edicao && f.dataEmissao().isValid() ? f.dataEmissao() : QDate::currentDate();

    ImprimeComLotes(f, m.tagLotes, [this] { itensENotas(); });
}

void ImpressaoCurtaJanela::itensENotas() {
    db::DataSet& q = f.Q_Relatorio;
    R = m.F;
    const int inicio = q.recNo();
    const LinhasLayout itens = LinhasDoConjunto(q);
    const int n = int(itens.size());
    // Product lines of a "Seguinte" sheet leave its last row free.
    const int limiteItem = m.fimFolha == FimFolhaCurta::Seguinte ? m.P - 1 : 0;
    LinhasLayout linhas;
    for (int i = 0; i < n; ++i) {
        QVariantHash l = itens[size_t(i)];
        l.insert(kItem, i);
        if (limiteItem > 0) l.insert(kLimite, limiteItem);
        linhas.push_back(l);
        const QString validade =
            m.validade ? l.value(QStringLiteral("PRODUCAO_VALIDADE_PRODUTO")).toString().trimmed() : QString();
        if (!validade.isEmpty() && f.CheckBox1->isChecked())
            linhas.push_back({{kValidade, validade + ReplicaCaractere(u'*', std::max(0, 150 - int(validade.size())))},
                              {kSegue, true}});
    }
    if (m.notas == NotasCurtas2::LinhasMemo)
        notasLinhas(linhas, n);
    else
        notasPecas(linhas);
    // Where "CONTINUA..." goes: the row the block leaves, else the row the run
    // has reached; the last product line printed, else (among the observation)
    // the row reached.
    for (QVariantHash& l : linhas) {
        if (m.continua == ContinuaCurta::Atual && m.bloco.linhaDepois > 0)
            l.insert(kLinhaContinua, m.bloco.linhaDepois);
        else if (m.continua == ContinuaCurta::Atual || l.value(kNaoItem).toBool())
            l.insert(kNaLinha, true);
    }

    const std::vector<Posicao> item = PosicoesItemCurto(m.item);
    const std::vector<Posicao> validade = {{0, 7, kValidade, {}, print::comp17, {}, true}};
    const std::vector<Posicao> fechamento = {{0, m.colFechamento, kFechamento, {}, print::normal, {}, true}};
    // The label stands in front of the text, which starts six columns on.
    const std::vector<Posicao> obs = {{0, 6, kObsTopo, {}, print::normal, kTopoDaFolha, true},
                                      {0, 6, kObsMeio, {}, print::normal, u'!' + kTopoDaFolha, true}};
    const std::vector<Posicao> peca = {{0, m.colPecas, kPecaObs, {}, print::comp17, {}, true}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.tipos = {{kValidade, validade}, {kFechamento, fechamento}, {kObsTopo, obs}, {kPecaObs, peca}, {{}, item}};
    FolhaLayout folha;
    folha.primeiraLinha = m.F;
    // One sheet only: no row ever finds it full.
    folha.linhas = m.fimFolha == FimFolhaCurta::Nunca ? 100000 : m.P;
    folha.somas = {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
    folha.coluna = m.colPecas;
    folha.fontes = print::comp17;
    if (m.notas == NotasCurtas2::Pecas) folha.risco = QString(m.W, u'*');
    if (m.continua != ContinuaCurta::Nenhum) {
        folha.textoContinua = kContinuaCurta;
        folha.colunaContinua = m.colContinua;
        folha.fontesContinua = print::comp17;
    }
    folha.colunaNaoItem = kNaoItem;
    folha.colunaForaDoTopo = kForaDoTopo;
    folha.colunaSoComEspaco = kSoComEspaco;
    folha.colunaLinhaContinua = kLinhaContinua;
    folha.colunaLimite = kLimite;
    folha.colunaSegue = kSegue;
    folha.colunaContinuaNaLinha = kNaLinha;
    folha.ganchoRodape = QStringLiteral("fimFolha");
    folha.depoisLinha = QStringLiteral("diversos");
    const QuadroDados quadro = QuadroDosDados(m.bloco.celulas);
    folha.blocosRodape = quadro.blocos;
    if (!m.bloco.blocos.empty()) {
        folha.blocosRodape.insert(folha.blocosRodape.end(), m.bloco.blocos.begin(), m.bloco.blocos.end());
        folha.alargaComTodosOsBlocos = true;
    }
    banda.folha = folha;
    DescricaoLayout d;
    d.banda = banda;
    // The band's rows: the report's row and the lines this window adds between them.
    d.colunas.insert(banda.fonte, ColunasDoConjunto(q, {kValidade, kFechamento, kObsTopo, kObsMeio, kPecaObs}));

    DadosLayout dados;
    dados.linhas.insert(banda.fonte, [&linhas] { return linhas; });
    if (!m.bloco.celulas.empty()) {
        dados.campos.insert(kFonteQuadroJanela, valorQuadro(*this, m.bloco.celulas));
        for (auto it = quadro.fixos.begin(); it != quadro.fixos.end(); ++it)
            dados.linhas.insert(it.key(), [this, fixo = it.value()] { return sifsJanela(f, fixo); });
        dados.condicoes = condicoesQuadro(*this);
    }
    if (m.bloco.dados) m.bloco.dados(f, dados);
    const auto somas = [this](const PassoFolha& p) {
        peso = core::Decimal::fromVariant(p.somas.value(QStringLiteral("PESO")));
        quantidade = core::Decimal::fromVariant(p.somas.value(QStringLiteral("QUANTIDADE")));
    };
    // The foot blocks read the report on the row the sheet ends before: the
    // next product at a change among them, past the last row otherwise.
    dados.ganchosLinha.insert(QStringLiteral("fimFolha"), [&, somas](const PassoFolha& p) {
        somas(p);
        if (p.atual.contains(kItem)) {
            q.setRecNo(inicio + p.atual.value(kItem).toInt());
        } else {
            q.last();
            q.next();
        }
        // The block prints as the band's foot blocks, right after this.
        if (m.bloco.antes) m.bloco.antes(f, dados.condicoes);
        if (m.bloco.linhaDepois > 0) R = m.bloco.linhaDepois;
    });
    dados.ganchosLinha.insert(QStringLiteral("diversos"), [&, somas](const PassoFolha& p) {
        if (!p.linha.contains(kItem)) return;
        somas(p);
        const int proximo = std::min(p.linha.value(kItem).toInt() + 1, n - 1);
        const QVariantHash& seguinte = itens[size_t(proximo)];
        f.Consignatario_Primeiro = consignatario;
        f.Destino_Primeiro = destino;
        f.Total_Formulario_Qtde = quantidade;
        f.Total_Formulario_Peso = peso;
        // Past the last row the report keeps the last row's values.
        f.VerificaDiversosCertificado(seguinte.value(QStringLiteral("CONSIGNATARIO")).toString(),
                                      seguinte.value(QStringLiteral("DESTINO")).toString(), metodoC);
    });
    VerificaDescricao(QStringLiteral("U_CurtoJanela"), d);
    ImprimeDescricao(f.RDprint1, d, dados);
    q.last();
    q.next();
}

// The closing asterisks (never at the top of a sheet; without memo lines
// only where the sheet has a row free), then each line of Memo1 after
// "OBS : ", or six blanks where it does not open the text or a sheet.
void ImpressaoCurtaJanela::notasLinhas(LinhasLayout& linhas, int itens) const {
    const QStringList memo = linhasMemo(f.Memo1);
    const bool fecha = m.fechamentoSoAntesDe > 0 ? !memo.isEmpty() || itens < m.fechamentoSoAntesDe : true;
    if (fecha) {
        QVariantHash l = nota(kFechamento, QString(m.K, u'*'));
        l.insert(kForaDoTopo, true);
        if (m.fechamentoSoAntesDe == 0 && memo.isEmpty()) l.insert(kSoComEspaco, true);
        linhas.push_back(l);
    }
    bool primeira = true;
    for (const QString& linha : memo) {
        QVariantHash l = nota(kObsTopo, QStringLiteral("OBS : ") + linha);
        l.insert(kObsMeio, (primeira ? QStringLiteral("OBS : ") : QString(6, u' ')) + linha);
        linhas.push_back(l);
        primeira = false;
    }
}

// The observation in pieces; the rest of the last sheet struck out.
void ImpressaoCurtaJanela::notasPecas(LinhasLayout& linhas) const {
    const QString obsGeral = f.edObsGeral->text().trimmed(), memo = f.Memo1->toPlainText().trimmed();
    QString texto;
    switch (m.fonteObs) {
    case FonteObs::Memo: texto = memo; break;
    case FonteObs::ObsGeralMemoDBMemo:
        texto = obsGeral + m.juncao + memo + m.juncao + f.DBMemo1->toPlainText().trimmed();
        break;
    case FonteObs::ObsGeralMemoObsPedido: texto = obsGeral + m.juncao + memo + m.juncao + f.edObsPedido->text().trimmed(); break;
    }
    for (const QString& peca : PecasObsCurtas(texto, m.W)) linhas.push_back(nota(kPecaObs, peca));
}

} // namespace zelta::layouts
