-- Companies, establishments, catalogues, events, employees and contracts: tables (each whole, with every column the reports added) and
-- the reference rows they ship with.

-- ===================================================================
-- Companies, groups and establishments
-- ===================================================================
CREATE TABLE EMPRESA (
  CODIGOEMPRESA      INTEGER NOT NULL PRIMARY KEY,
  NOMEEMPRESA        VARCHAR(100) NOT NULL,
  NOMEFANTASIA       VARCHAR(100),
  TIPOINSCR          SMALLINT DEFAULT 1,
  INSCRFEDERAL       VARCHAR(20),
  LOGOTIPOEMPRESA    BLOB SUB_TYPE 0,
  ENDERECO           VARCHAR(100),
  NUMERO             VARCHAR(10),
  BAIRRO             VARCHAR(60),
  CODIGOMUNIC        INTEGER,
  SIGLAESTADO        CHAR(2),
  CEP                VARCHAR(9),
  PORTEEMP           SMALLINT DEFAULT 0,
  -- 1: the company went over to another accounting office; its rows stay
  -- for history and the listings skip them.
  TRANSFERIDAESCRITORIO SMALLINT DEFAULT 0,
  -- The company's responsible person for the apprentices (the apprentice
  -- list closes each company with the name).
  NOMEPREPOSTO VARCHAR(100),
  -- The company whose chart of accounts its entries post to (null: itself)
  -- and the group of accounting tables and rules it follows.
  CODIGOEMPCTB       INTEGER,
  CODIGOGRUPOTABELACONTABIL INTEGER,
  -- The e-mail of the company's data protection officer (the contracts'
  -- data-protection clauses print it).
  EMAILDPO VARCHAR(100)
);
-- A company's history by establishment: dated events numbered by SEQ
-- (TIPOEVENTO 10: the establishment closed).
CREATE TABLE HISTORICOEMPRESA (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  SEQ                INTEGER NOT NULL,
  DATA               DATE NOT NULL,
  TIPOEVENTO         SMALLINT NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, SEQ)
);
CREATE TABLE GRUPOEMPRESA (
  CODIGOGRUPOPROC    INTEGER NOT NULL,
  CODIGOEMPRESAPROC  INTEGER NOT NULL,
  PRIMARY KEY (CODIGOGRUPOPROC, CODIGOEMPRESAPROC)
);
CREATE TABLE ESTAB (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  NOMEESTAB          VARCHAR(100) NOT NULL,
  TIPOINSCR          SMALLINT DEFAULT 1,
  INSCRFEDERAL       VARCHAR(20),
  ENDERECO           VARCHAR(100),
  NUMERO             VARCHAR(10),
  BAIRRO             VARCHAR(60),
  CODIGOMUNIC        INTEGER,
  SIGLAESTADO        CHAR(2),
  CEP                VARCHAR(9),
  CODIGOTIPOLOGRAD   INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB),
  -- The establishment's address as the register's heading prints it.
  ENDERECOESTAB VARCHAR(100),
  NUMENDERESTAB VARCHAR(10),
  BAIRROENDERESTAB VARCHAR(60),
  COMPLENDERESTAB VARCHAR(60),
  DDDFONE VARCHAR(4),
  NUMEROFONE VARCHAR(15),
  -- The establishment's main economic activity (ATIVFEDERAL).
  CODIGOATIVFEDERAL INTEGER,
  -- The postcode of the establishment's address.
  CEPENDERESTAB VARCHAR(9),
  -- The establishment's trade name (the record card's transfer history).
  NOMEFANTASIA VARCHAR(100),
  -- 1: the establishment went over to another accounting office.
  TRANSFERIDAESCRITORIO SMALLINT DEFAULT 0,
  -- Where the establishment's FGTS is kept: 1 its own, 2 centralised in
  -- establishment CODIGOESTCENTRFGTS of the same company.
  CENTRALFGTS SMALLINT DEFAULT 1,
  CODIGOESTCENTRFGTS INTEGER,
  -- The establishment's activity: start and end (null end: open).
  DATAINICIOATIV DATE,
  DATAENCERATIV DATE,
  -- The establishment's short name (the union-contribution listings).
  APELIDOESTAB VARCHAR(30),
  -- The establishment's share capital and e-mail address.
  CAPITALSOCIAL NUMERIC(18,2),
  EMAIL VARCHAR(100)
);
CREATE TABLE OUTRAEMPRESA (
  CODIGOOUTEMP       INTEGER NOT NULL PRIMARY KEY,
  NOMEOUTEMP         VARCHAR(100),
  TIPOINSCR          SMALLINT DEFAULT 1,
  INSCRFEDERAL       VARCHAR(20),
  -- The trade name.
  FANTOUTEMP         VARCHAR(100),
  -- The address (a clinic's, printed on the dismissal-exam paragraph).
  CODIGOTIPOLOGRAD   INTEGER,
  ENDERECO           VARCHAR(100),
  NUMERO             VARCHAR(10),
  BAIRRO             VARCHAR(60),
  CODIGOMUNIC        INTEGER
);
CREATE TABLE ORGANOGRAMA (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CLASSIFORGAN       VARCHAR(30) NOT NULL,
  DESCRORGAN         VARCHAR(100),
  CODIGOESTAB        INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CLASSIFORGAN),
  -- A central unit (CENTRAL 3) collects the GPS of the units whose
  -- CLASSIFORGANCENTR names it.
  CENTRAL SMALLINT DEFAULT 0,
  CLASSIFORGANCENTR VARCHAR(30)
);
CREATE TABLE CFGEMPRESAROL (
  CODIGOEMPRESA      INTEGER NOT NULL PRIMARY KEY,
  UTILFUNCAO         SMALLINT DEFAULT 0,
  UTILORGANOGRAMA    SMALLINT DEFAULT 1,
  -- Whether the company's payroll is kept in days.
  FOLHAHORADIA SMALLINT DEFAULT 0,
  -- Whether the absences entered in a termination count in the vacation
  -- proportion by day.
  PROPORCCALCULOFERIASDIA SMALLINT DEFAULT 0,
  -- How a company counts vacation twelfths: CONTRPERAQUIS set (not null) when
  -- it controls acquisition periods; DIASAVOFERIAS the days of a month's
  -- fraction that make one twelfth.
  CONTRPERAQUIS SMALLINT,
  DIASAVOFERIAS INTEGER DEFAULT 15,
  -- Whether the company calculates its teachers by class ('1').
  UTILCALCPROF CHAR(1) DEFAULT '0'
);
CREATE TABLE CFGEMPRESAROLOPCAO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  OPCAO              VARCHAR(30) NOT NULL,
  VALOR              VARCHAR(100),
  PRIMARY KEY (CODIGOEMPRESA, DATAINICIAL, OPCAO),
  -- The company size from an option date on (read with the latest DATAOPCAO
  -- not after the competence).
  DATAOPCAO DATE,
  PORTEEMP SMALLINT,
  -- How the company breaks its GPS from the option date on (3: by
  -- organisational unit).
  QUEBRAGPS SMALLINT DEFAULT 0
);
CREATE TABLE MUNICIPIO (
  CODIGOMUNIC        INTEGER NOT NULL PRIMARY KEY,
  NOMEMUNIC          VARCHAR(60) NOT NULL,
  SIGLAESTADO        CHAR(2),
  -- The town's general postcode.
  CEPMUNIC VARCHAR(9)
);
CREATE TABLE TIPOLOGRADOURO (
  CODIGOTIPOLOGRAD   INTEGER NOT NULL PRIMARY KEY,
  DESCRTIPOLOGRAD    VARCHAR(30)
);

-- ===================================================================
-- Catalogues: unions, positions, contract types, situations
-- ===================================================================
CREATE TABLE SINDICATO (
  CODIGOSIND         INTEGER NOT NULL PRIMARY KEY,
  NOMESIND           VARCHAR(100) NOT NULL,
  INSCRFEDERAL       VARCHAR(20),
  MESDATABASE        SMALLINT,
  -- The union's entity code as the register stores it ("999.000.000.00000-3");
  -- a union without one keeps the empty mask "   .   .     . ".
  CODIGOENTID VARCHAR(20),
  -- The union's acronym and address (the union listings' address block).
  SIGLASIND VARCHAR(20),
  ENDERSIND VARCHAR(100),
  COMPLENDER VARCHAR(60),
  BAIRROSIND VARCHAR(60),
  SIGLAESTADO CHAR(2),
  CODIGOMUNIC INTEGER,
  CEPSIND VARCHAR(9),
  CODIGOTIPOLOGRAD INTEGER
);
-- A union's notice-period days by notice kind (TIPOAVISO as RESCISAO keeps
-- it: 1 worked, 2 indemnified ...) from a number of whole years of service
-- on. Union 9999 holds the default table of the kinds other than 2.
CREATE TABLE SINDAVISO (
  CODIGOSIND         INTEGER NOT NULL,
  TIPOAVISO          SMALLINT NOT NULL,
  ANOSTRAB           INTEGER NOT NULL,
  DIAS               INTEGER NOT NULL,
  PRIMARY KEY (CODIGOSIND, TIPOAVISO, ANOSTRAB)
);
CREATE TABLE CARGO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOCARGO        INTEGER NOT NULL,
  DESCRCARGO         VARCHAR(100) NOT NULL,
  CBO                VARCHAR(10),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOCARGO),
  -- The occupation code of the 1994 table (in force up to 31/12/2002) and
  -- the position's description on the occupational-health profile.
  CBO94              VARCHAR(10),
  FUNCAOPPP          VARCHAR(1000),
  -- The marital statuses and the education levels the position asks for:
  -- code lists separated by ";" ("1;2"), codes as FUNCIONARIO keeps them.
  ESTADOCIVIL        VARCHAR(60),
  GRAUINSTR          VARCHAR(60)
);
-- The occupation codes (CARGO.CBO) and their descriptions.
CREATE TABLE CBO (
  CODIGOCBO          VARCHAR(10) NOT NULL PRIMARY KEY,
  DESCRCBO           VARCHAR(100) NOT NULL
);
CREATE TABLE TIPOCONTRATO (
  CODIGOTIPOCONTR    INTEGER NOT NULL PRIMARY KEY,
  DESCRTIPOCONTR     VARCHAR(60) NOT NULL,
  -- How the vacation receipt treats a contract type: its category, whether
  -- the twelfths count by day, its eSocial category.
  CATEGORIA SMALLINT,
  PROPORCCALCULOFERIASDIA SMALLINT DEFAULT 0,
  CATEGESOCIAL INTEGER,
  -- The contract type's kind as the registers read it: '01' employees, '04'
  -- and '08' directors, '11' self-employed.
  TIPOCONTR CHAR(2),
  -- The INSS table (FAIXAINSS.CODIGOTABINSS) of the contract type.
  CODIGOTABINSS INTEGER,
  -- 1 when the contract type's links enter the RAIS.
  CONSTARAIS SMALLINT DEFAULT 1
);
CREATE TABLE SITUACAO (
  CODIGOSIT          INTEGER NOT NULL PRIMARY KEY,
  DESCRSIT           VARCHAR(60) NOT NULL,
  TIPOSIT            SMALLINT DEFAULT 0,
  PERDEFERIAS        SMALLINT DEFAULT 0,
  -- Situations that are a maternity leave (their months count in the
  -- maternity-leave twelfths of the 13th salary).
  LICMATERNIDADE SMALLINT DEFAULT 0,
  -- Situations that are military service (their days do not count in the
  -- vacation twelfths).
  SERVMILITAR SMALLINT DEFAULT 0,
  -- Maternity situations whose allowance the company deducts in the GPS.
  DEDUZGPS SMALLINT DEFAULT 0,
  -- Situations that are a work-accident leave: the FGTS is deposited on
  -- the days the INSS pays.
  ACIDENTETRAB SMALLINT DEFAULT 0,
  -- '1': an absence of this situation takes months off the months worked of
  -- the unemployment-insurance form.
  DIMINUIMESESTRABSEGDESEMP CHAR(1)
);
CREATE TABLE TIPOCALCULO (
  CODIGOTIPOCALC     INTEGER NOT NULL PRIMARY KEY,
  DESCRTIPOCALC      VARCHAR(60) NOT NULL
);
CREATE TABLE PROFTIPOAULA (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOPROFTIPOAULA INTEGER NOT NULL,
  DESCRPROFTIPOAULA  VARCHAR(60) NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOPROFTIPOAULA),
  -- The class type whose night classes it counts (none: 0), and whether its
  -- classes are unhealthy.
  CODIGOTIPOAULANOT INTEGER DEFAULT 0,
  INSALUBRE SMALLINT DEFAULT 0
);
-- Cost centres of a company (an apportionment unit of the calculation).
CREATE TABLE CENTROCUSTO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOCENTROCUSTO  BIGINT NOT NULL,
  DESCRCENTROCUSTO   VARCHAR(60) NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOCENTROCUSTO)
);

-- ===================================================================
-- Events (payroll items)
-- ===================================================================
CREATE TABLE EVENTO (
  CODIGOEVENTO       INTEGER NOT NULL PRIMARY KEY,
  DESCREVENTO        VARCHAR(60) NOT NULL,
  TIPOEVENTO         CHAR(1) NOT NULL,          -- P provento, D desconto, B base, O outros
  REFEREVENTO        CHAR(1) DEFAULT '0',       -- how the reference is shown
  CODIGOESTRUT       VARCHAR(20),
  CODIGOPROCED       INTEGER,
  CLASSIFRESCISAO    INTEGER,
  CODIGOEVENTOHOMOLOGNET INTEGER,
  -- How an event enters the termination: its field on the termination form,
  -- whether it counts in the termination remuneration, its cash-break type.
  CAMPORESCISAO INTEGER,
  REMUNRESCISAO SMALLINT DEFAULT 0,
  TIPOQUEBRACAIXA SMALLINT DEFAULT 0,
  -- The event's calculation value (a rate or an amount, as its procedure
  -- takes it).
  VALORCALCULO NUMERIC(18,4),
  -- The event kind as a number: P 1 (provent), D 3 (discount), B and O 7, a
  -- digit as itself.
  TIPOEVENTONUM COMPUTED BY (CASE TIPOEVENTO WHEN 'P' THEN 1 WHEN 'D' THEN 3 WHEN 'B' THEN 7 WHEN 'O' THEN 7
    ELSE CAST(TIPOEVENTO AS INTEGER) END),
  -- The event on the annual income-tax return: its placement (1 taxable,
  -- 5 tax withheld, 6 to 8 and 10 to 12 exempt, 9 profits, 13 exclusive, 17
  -- exclusive deducted; 0 none), its sign (1 adds, -1 subtracts, 0 none) and
  -- whether it is read from the calculation (ORIGEMDADODIRF 1).
  LOCALINFORMEDIRF INTEGER DEFAULT 0,
  FORMAINFORMEDIRF INTEGER DEFAULT 0,
  ORIGEMDADODIRF INTEGER DEFAULT 0
);
-- The events of a structure: a contract's rate of its INSS events is read
-- by their codes, a look-up per event, not a walk of its period's events.
CREATE INDEX EVENTO_ESTRUTURA ON EVENTO (CODIGOESTRUT);
CREATE TABLE EVENTOHOMOLOGNET (
  CODIGOEVENTOHOMOLOGNET INTEGER NOT NULL PRIMARY KEY,
  DESCREVENTOHOMOLOGNET  VARCHAR(100)
);

-- ===================================================================
-- Employees and contracts
-- ===================================================================
CREATE TABLE FUNCIONARIO (
  CODIGOFUNC         INTEGER NOT NULL PRIMARY KEY,
  NOMEFUNC           VARCHAR(100) NOT NULL,
  NOMESOCIAL         VARCHAR(100),
  INSCRFEDERAL       VARCHAR(14),
  DATANASC           DATE,
  SEXO               CHAR(1),
  PIS                VARCHAR(14),
  -- The person's work booklet and address (the termination documents print
  -- them).
  NUMEROCTPS VARCHAR(10),
  SERIECTPS VARCHAR(6),
  SIGLAESTADOCTPS CHAR(2),
  ENDERECO VARCHAR(100),
  NUMERO VARCHAR(10),
  COMPLEMENTO VARCHAR(60),
  BAIRRO VARCHAR(60),
  CODIGOMUNIC INTEGER,
  SIGLAESTADO CHAR(2),
  CEPFUNC VARCHAR(9),
  -- The person's registration number (the time cards and contracts print it).
  NUMEROREGIST VARCHAR(20),
  -- The person's grade of education, phone (area code and number) and the
  -- kind of street of the address, as the unemployment-insurance form boxes
  -- them.
  GRAUINSTR SMALLINT,
  DDDFONE INTEGER,
  NUMEROFONE INTEGER,
  CODIGOTIPOLOGRAD INTEGER,
  -- Kinds of disability (1 the person has it): physical, visual, hearing,
  -- intellectual, mental, and rehabilitated.
  DEFFISICA SMALLINT DEFAULT 0,
  DEFVISUAL SMALLINT DEFAULT 0,
  DEFAUDITIVA SMALLINT DEFAULT 0,
  DEFINTELECTUAL SMALLINT DEFAULT 0,
  DEFMENTAL SMALLINT DEFAULT 0,
  DEFREABILITADO SMALLINT DEFAULT 0,
  -- The person's PIS registration date and civil status (1 single,
  -- 2 married, 3 divorced, 4 separated, 5 widowed, 6 stable union).
  DATACADPIS DATE,
  ESTADOCIVIL SMALLINT,
  -- The person's retirement date (empty: not retired).
  DATAAPOSENT DATE,
  -- The voter-registration number as written on the title, with its
  -- separator ("0512345606/79": ten digits, "/", the two check digits).
  TITELEIT VARCHAR(14)
);
CREATE TABLE FUNCCONTRATO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOFUNC         INTEGER NOT NULL,
  NOMEFUNC           VARCHAR(100) NOT NULL,
  DATAADM            DATE NOT NULL,
  DATADEM            DATE,
  CODIGOTIPOCONTR    INTEGER,
  CODIGOCARGO        INTEGER,
  CODIGOSIT          INTEGER,
  CATEGESOCIAL       INTEGER,
  VALORSAL           NUMERIC(18,2),
  TIPOSAL            SMALLINT DEFAULT 1,        -- 1 mensal, 2 horista
  HORASMES           NUMERIC(18,2),
  PROFESSOR          SMALLINT DEFAULT 0,
  MATRICULA          VARCHAR(20),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR),
  DIASEXPERIENCIA INTEGER DEFAULT 0,
  DIASPRORROGACAO INTEGER DEFAULT 0,
  -- How the contract is paid (MODOPGTO 3 deposit) and its bank account; the
  -- agency's digit is the agency's (AGENCIA).
  MODOPGTO SMALLINT,
  CODIGOBANCO VARCHAR(5),
  NUMEROAGENCIA VARCHAR(10),
  NUMEROCONTA VARCHAR(20),
  DIGITOCONTA VARCHAR(2),
  TIPOCONTA SMALLINT,
  -- How the contract is calculated (2 or 3 a teacher, with PROFESSOR 1;
  -- else 1), its function (FUNCAO), and the person's CPF read through the
  -- contract, so the CPF is kept once (on FUNCIONARIO).
  FORMACALCULO SMALLINT DEFAULT 1,
  CODIGOFUNCAO INTEGER,
  CPFFUNC COMPUTED BY ((SELECT P.INSCRFEDERAL FROM FUNCIONARIO P WHERE P.CODIGOFUNC = FUNCCONTRATO.CODIGOFUNC)),
  -- Whether the contract gets a time card (1).
  EMITECARTAO SMALLINT DEFAULT 1,
  -- The contract's time-card number.
  CHAPEIRA INTEGER,
  -- The contract's person under the name the person view gives it.
  CODIGOFUNCPESSOA COMPUTED BY (CODIGOFUNC),
  -- The date the employee opted for the FGTS (options before the 1988
  -- constitution are printed on the GRFC).
  DATAOPCAOFGTS DATE,
  -- The professional council the employee is registered with
  -- (CONSELHOPROFIS) and the INSS inscription of directors and individual
  -- contributors.
  CODIGOCONSELHO INTEGER,
  NUMEROINSCRINSS VARCHAR(20),
  -- The date a contract transferred in from another company took effect.
  DATATRANSFEMP DATE,
  -- 1: the 13th salary and the vacation are paid in monthly advances (the
  -- green-and-yellow contract's clause).
  ANTECIPDECIMOTERCEIROEFERIAS SMALLINT DEFAULT 0
);
-- A person's employments are found through the person's federal
-- registration and the person's contracts.
CREATE INDEX FUNCIONARIO_INSCRFEDERAL ON FUNCIONARIO (INSCRFEDERAL);
CREATE INDEX FUNCCONTRATO_CODIGOFUNC ON FUNCCONTRATO (CODIGOFUNC);
-- The experience contracts expiring in a date window are found by their
-- expiry dates (the experience's and the extension's last day), so a window
-- costs its contracts, not every contract of the company. Each expression is
-- the expiring-contracts listing's own, written the same way, and no other
-- statement uses it: an expiry past the database's dates is NULL, so no
-- contract's row fails to be indexed.
CREATE INDEX FUNCCONTRATO_VCTOEXPERIENCIA ON FUNCCONTRATO COMPUTED BY (CASE WHEN COALESCE(DIASEXPERIENCIA, 0) - 1 BETWEEN DATEDIFF(DAY FROM DATAADM TO DATE '0001-01-01') AND DATEDIFF(DAY FROM DATAADM TO DATE '9999-12-31') THEN DATEADD(COALESCE(DIASEXPERIENCIA, 0) - 1 DAY TO DATAADM) END);
CREATE INDEX FUNCCONTRATO_VCTOPRORROGACAO ON FUNCCONTRATO COMPUTED BY (CASE WHEN COALESCE(DIASEXPERIENCIA, 0) + COALESCE(DIASPRORROGACAO, 0) - 1 BETWEEN DATEDIFF(DAY FROM DATAADM TO DATE '0001-01-01') AND DATEDIFF(DAY FROM DATAADM TO DATE '9999-12-31') THEN DATEADD(COALESCE(DIASEXPERIENCIA, 0) + COALESCE(DIASPRORROGACAO, 0) - 1 DAY TO DATAADM) END);
CREATE TABLE FUNCLOCAL (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATATRANSF         DATE NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  CLASSIFORGAN       VARCHAR(30),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF),
  -- The kind of move (1 between establishments, 2 between units of one
  -- establishment), its CAGED admission kind (10 first job, 20 re-employment,
  -- 25 fixed term, 35 reinstatement, 70 transfer) and its reason (MOTIVO).
  TIPOTRANSF SMALLINT DEFAULT 1,
  TIPOADMCAGED SMALLINT,
  CODIGOMOTIVO INTEGER
);
-- A contract's transfer out of its company or establishment: the date and
-- where it went.
CREATE TABLE TRANSFFUNCSAIDA (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATATRANSF         DATE NOT NULL,
  CODIGOEMPRESADEST  INTEGER,
  CODIGOESTABDEST    INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATATRANSF)
);
CREATE TABLE FUNCLOCALCTB (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAOPCAO          DATE NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAOPCAO),
  CODIGOLOCALCTB INTEGER
);
CREATE TABLE FUNCSINDICATO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  CODIGOSIND         INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL)
);
CREATE TABLE FUNCESCALA (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  CODIGOESCALA       INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL)
);
CREATE TABLE FUNCCONTRATOPROF (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  DATAFINAL          DATE,
  -- A teacher contract's class types, each with its day and night hours
  -- (minutes).
  CODIGOPROFTIPOAULA INTEGER DEFAULT 1 NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOPROFTIPOAULA),
  QTDEHORADIURNA INTEGER,
  QTDEHORANOTURNA INTEGER,
  CODIGOMOTIVO INTEGER,
  STATUS SMALLINT
);
-- A teacher's weekly timetable per class type from a date on: the weekday
-- (1 Sunday .. 7 Saturday), the timetable (HORARIO) and its day and night
-- minutes.
CREATE TABLE FUNCESCALAPROFDET (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOPROFTIPOAULA INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  DIASEMANA          SMALLINT NOT NULL,
  CODIGOHORARIO      INTEGER NOT NULL,
  QTDEHORADIURNA     INTEGER,
  QTDEHORANOTURNA    INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOPROFTIPOAULA, DATAINICIAL, DIASEMANA, CODIGOHORARIO)
);
CREATE TABLE FUNCSALARIOPROF (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOPROFTIPOAULA INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  VALORAULA          NUMERIC(18,4),
  QTDEAULAS          NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOPROFTIPOAULA, DATAINICIAL),
  -- The salary-history row (FUNCSALARIO.SEQ) the class value belongs to.
  SEQFUNCSALARIO INTEGER
);
CREATE TABLE AFASTAMENTO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAAFAST          DATE NOT NULL,
  DATATERMINO        DATE,
  CODIGOSIT          INTEGER NOT NULL,
  DIASLICMEDICA      INTEGER DEFAULT 0,
  PERDEFERIAS        SMALLINT DEFAULT 0,
  -- Two leaves may start on one date; the higher SEQ is the one in force.
  SEQ                INTEGER DEFAULT 1 NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAAFAST, SEQ),
  -- The time (minutes after midnight) a leave starts on its first day, when
  -- it starts after work began: that day is worked, then on leave.
  HORAAFAST INTEGER,
  -- Whether the leave costs the 13th-salary twelfths and the weekly rest.
  PERDE13            SMALLINT DEFAULT 0,
  PERDEDSR           SMALLINT DEFAULT 0
);
CREATE TABLE DEPENDENTE (
  CODIGOFUNC         INTEGER NOT NULL,
  CODIGODEPEND       INTEGER NOT NULL,
  NOMEDEPEND         VARCHAR(100) NOT NULL,
  DATANASC           DATE,
  IDADELIMIR         INTEGER,
  PRIMARY KEY (CODIGOFUNC, CODIGODEPEND),
  -- Kinship ('03' a parent: with SEXO 2 the person's mother) and sex (1 male,
  -- 2 female).
  PARENTESCO CHAR(2),
  SEXO SMALLINT,
  -- The contract the dependant is declared on, the CPF and the
  -- family-allowance age limit.
  CODIGOEMPRESA INTEGER,
  CODIGOFUNCCONTR INTEGER,
  CPFDEPEND VARCHAR(14),
  IDADELIMSALFAM INTEGER,
  -- The date the dependant was closed (no longer a dependant from then on),
  -- the last vaccination and its control (2 yearly, 3 half-yearly, others
  -- none).
  DATABAIXA DATE,
  DATAVACIN DATE,
  CONTROLEVACIN SMALLINT
);
-- A contract's dependants are found by the contract they are declared on
-- (the derived payroll counts them per contract and period).
CREATE INDEX DEPENDENTE_CONTRATO ON DEPENDENTE (CODIGOEMPRESA, CODIGOFUNCCONTR);
-- The periods a dependant does not count for income tax on a contract: a
-- row covering a date takes the dependant out of that date's deductions
-- (and of the dependants declaration), whatever its age limit says.
CREATE TABLE DEPENDPERIR (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGODEPEND       INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  DATAFINAL          DATE,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGODEPEND, DATAINICIAL)
);

-- ===================================================================
-- Termination statement: termination and event settings, simulated and
-- reinstated terminations, their teacher rows and vacation data, the
-- unions' average exceptions and the companies' event settings
-- ===================================================================

-- A company's settings of an event.
CREATE TABLE EVENTOEMP (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  PERMITERATEIO      SMALLINT DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOEVENTO)
);

-- ===================================================================
-- Calculation register: the rules of the totals provider
-- ===================================================================

-- Groupings of the register by apportionment and by accounting place: the
-- other company a contract's payroll is apportioned to, and the accounting
-- places of a company with the one a contract opts for, each from a date on.
CREATE TABLE FUNCRATEIO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  CODIGOOUTEMP       INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL)
);
CREATE TABLE LOCALCTB (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOLOCALCTB     INTEGER NOT NULL,
  DESCRLOCALCTB      VARCHAR(60) NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOLOCALCTB)
);

-- ===================================================================
-- Calculation register: event lines, employee heading and summaries
-- ===================================================================

-- eSocial categories as the data dictionary names them.
CREATE TABLE CATEGORIAESOCIAL (
  CODIGOCATEG        INTEGER NOT NULL PRIMARY KEY,
  DESCRCATEG         VARCHAR(100)
);

-- ===================================================================
-- Termination statement: form items, health plan, alimony and
-- collective-agreement differences
-- ===================================================================

-- The other companies (OUTRAEMPRESA) a company deals with; health-plan
-- operators among them.
CREATE TABLE OUTRAEMPEMP (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOOUTEMP       INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOOUTEMP),
  -- '1' when the other company collects a GPS of its own (its employees'
  -- charges are not the establishment's).
  POSSUIGPS CHAR(1) DEFAULT '0',
  -- The accounting place the company's apportioned amounts are booked to.
  CODIGOLOCALCTB INTEGER
);

-- Judicial-alimony beneficiaries of a contract: TIPOPGTO 1 a percentage
-- (PERCVALOR, as stored: 30 means 30%), 2 a fixed value.
CREATE TABLE PENSAOJUD (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOBENEF        INTEGER NOT NULL,
  NOMEBENEF          VARCHAR(100) NOT NULL,
  TIPOPGTO           SMALLINT DEFAULT 1,
  PERCVALOR          NUMERIC(16,4),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOBENEF),
  -- How the beneficiary is paid (MODOPGTO 3 deposit) and the account.
  MODOPGTO           SMALLINT,
  CODIGOBANCO        VARCHAR(5),
  NUMEROAGENCIA      VARCHAR(10),
  NUMEROCONTA        VARCHAR(20),
  DIGITOCONTA        VARCHAR(2),
  -- The beneficiary's percentage of the FGTS withdrawn at a termination.
  PERCFGTS NUMERIC(16,4),
  -- What the annual withholding return needs of the beneficiary: birth date,
  -- relationship (two digits, '99' not informed), CPF with separators, and
  -- the day the pension ended (null while it runs).
  DATANASC DATE,
  PARENTESCO CHAR(2),
  CPFBENEF VARCHAR(14),
  DATAFINAL DATE
);

-- Collective agreements and their kind of instrument (1 agreement,
-- 2 legislation, 3 convention, 4 dissídio, 5 conversion of a sick leave).
CREATE TABLE SINDDISSIDIO (
  CODIGOSINDDISSIDIO INTEGER NOT NULL PRIMARY KEY,
  DESCRSINDDISSIDIO  VARCHAR(100),
  TIPOINSTRUMENTO    SMALLINT DEFAULT 1
);

-- ===================================================================
-- Vacation receipt: bank agencies, union conventions and salary history
-- ===================================================================

-- Bank agencies with their check digit (and an alternative one).
CREATE TABLE AGENCIA (
  CODIGOBANCO        VARCHAR(5) NOT NULL,
  NUMEROAGENCIA      VARCHAR(10) NOT NULL,
  DIGITOAGENCIA      VARCHAR(2),
  DIGITOAGENCIAALT   VARCHAR(2),
  NOMEAGENCIA        VARCHAR(60),
  PRIMARY KEY (CODIGOBANCO, NUMEROAGENCIA)
);

-- A union's convention from a date on: how it counts acquisition periods and
-- vacation twelfths, and its cash-break kind (the reference of cash-break
-- events).
CREATE TABLE SINDCONVENCAO (
  CODIGOSIND              INTEGER NOT NULL,
  DATAINICIAL             DATE NOT NULL,
  CONTRPERAQUIS           SMALLINT DEFAULT 0,
  SOMARREAVFERIAS13       SMALLINT DEFAULT 0,
  DIASAVOFERIAS           INTEGER DEFAULT 15,
  DESCONSDIA31INDENFERIAS SMALLINT DEFAULT 0,
  RESCISAOFIMANTECIPADO   SMALLINT DEFAULT 0,
  PRIMARY KEY (CODIGOSIND, DATAINICIAL),
  -- How the convention pays the cash-break allowance.
  TIPOQUEBRACAIXA SMALLINT DEFAULT 0
);

-- A contract's salary history: TIPOSALARIO 1 monthly, 2 commission, 3 class,
-- 4 daily, 5 hourly, 6 task.
CREATE TABLE FUNCSALARIO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  SEQ                INTEGER DEFAULT 1 NOT NULL,
  TIPOSALARIO        SMALLINT DEFAULT 1,
  VALORSAL           NUMERIC(18,2),
  COMPLSAL           NUMERIC(18,2),
  ANTECSAL           NUMERIC(18,2),
  CODIGOMOTIVO       INTEGER,
  SALCARNE           NUMERIC(18,2),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, SEQ),
  -- The salary structure and table the value comes from, the raise's
  -- percentage and the date the change takes effect.
  CODIGOESTRUTSAL INTEGER,
  CODIGOTABSAL INTEGER,
  PERCAUMENTO NUMERIC(18,4),
  DATAEFEITO DATE
);

-- ===================================================================
-- Registration histories and staff listings
--
-- The person is FUNCIONARIO (key CODIGOFUNC, the CPF in INSCRFEDERAL); a
-- contract is FUNCCONTRATO and reaches its person through CODIGOFUNC. Where a
-- statement names the contract as FUNCIONARIO (company, contract, CPFFUNC,
-- DATADEM, CODIGOTIPOCONTR), it reads FUNCCONTRATO, whose CPFFUNC is the
-- person's INSCRFEDERAL. Where a statement is quoted, the tables and columns
-- it names exist under those names; where one is only described, it is
-- written over these tables, its columns aliased to the names the report
-- reads (RESCISAO.CAUSARESC read as CODIGOCAUSA, for example). A column is
-- added only when nothing here means it.
-- ===================================================================

-- Reasons of a salary, position or class-type change.
CREATE TABLE MOTIVO (
  CODIGOMOTIVO       INTEGER NOT NULL PRIMARY KEY,
  DESCRMOTIVO        VARCHAR(60) NOT NULL
);
-- A contract's positions, each from a date on.
CREATE TABLE FUNCCARGO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  CODIGOCARGO        INTEGER NOT NULL,
  CODIGOMOTIVO       INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL)
);
-- A contract's additional pay from a date on: the harmful agent ('00' none,
-- '15', '20', '25' the years of special retirement) and the percentages.
CREATE TABLE FUNCADICIONAL (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  AGENTENOCIVO       CHAR(2) DEFAULT '00',
  PERCINSALUB        NUMERIC(18,4) DEFAULT 0,
  PERCPERICUL        NUMERIC(18,4) DEFAULT 0,
  PERCINNATURA       NUMERIC(18,4) DEFAULT 0,
  PERCTRANSF         NUMERIC(18,4) DEFAULT 0,
  PERCESPEC          NUMERIC(18,4) DEFAULT 0,
  JAEXPOSTO          SMALLINT DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL)
);
-- A company's functions (used when CFGEMPRESAROL.UTILFUNCAO is 1).
CREATE TABLE FUNCAO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCAO       INTEGER NOT NULL,
  DESCRFUNCAO        VARCHAR(60) NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCAO)
);

-- ===================================================================
-- Termination documents: rescission form and homologation term
-- ===================================================================

-- Economic activities (the establishment's main activity).
CREATE TABLE ATIVFEDERAL (
  CODIGOATIVFEDERAL  INTEGER NOT NULL PRIMARY KEY,
  DESCRATIVFEDERAL   VARCHAR(100)
);

-- ===================================================================
-- Event listings: the establishments as they stand now
-- ===================================================================

-- ===================================================================
-- Record card: professional councils, stabilities and annotations
-- ===================================================================
CREATE TABLE CONSELHOPROFIS (
  CODIGOCONSELHO     INTEGER NOT NULL PRIMARY KEY,
  NOMECONSELHO       VARCHAR(100) NOT NULL
);
CREATE TABLE ESTABILIDADE (
  CODIGOESTABIL      INTEGER NOT NULL PRIMARY KEY,
  DESCRESTABIL       VARCHAR(100) NOT NULL
);
-- A contract's job-security periods (pregnancy, accident, union office...).
CREATE TABLE FUNCESTABIL (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  DATAFINAL          DATE,
  CODIGOESTABIL      INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL)
);
-- Annotation kinds; CONSIDFICHAREG '1' marks those the record card lists.
CREATE TABLE ANOTACAO (
  CODIGOANOT         INTEGER NOT NULL PRIMARY KEY,
  DESCRANOT          VARCHAR(100) NOT NULL,
  CONSIDFICHAREG     CHAR(1) DEFAULT '0'
);
CREATE TABLE FUNCANOTACAO (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAANOT           DATE NOT NULL,
  CODIGOANOT         INTEGER NOT NULL,
  OBSERV             VARCHAR(1000),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAANOT, CODIGOANOT),
  -- The order of a day's annotations (the profile's observations).
  SEQ                INTEGER DEFAULT 1
);

-- The establishments with their current registration data.
CREATE VIEW VESTABHISTORICOATUAL (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, TIPOINSCR, INSCRFEDERAL) AS
  SELECT E.CODIGOEMPRESA, E.CODIGOESTAB, E.NOMEESTAB, E.TIPOINSCR, E.INSCRFEDERAL FROM ESTAB E;

-- ===================================================================
-- Classic and apportioned registers: the person as the registers name it
-- ===================================================================

-- The person of a contract under the registers' names (a contract's
-- CODIGOFUNC is its CODIGOFUNCPESSOA); SEXO 1 male, 2 female.
CREATE VIEW FUNCPESSOA (CODIGOFUNCPESSOA, NOMEFUNC, NOMESOCIAL, CPFFUNC, PISFUNC, DATANASC, SEXO, NUMEROREGIST) AS
  SELECT F.CODIGOFUNC, F.NOMEFUNC, F.NOMESOCIAL, F.INSCRFEDERAL, F.PIS, F.DATANASC,
         CASE F.SEXO WHEN 'M' THEN 1 WHEN 'F' THEN 2 END, F.NUMEROREGIST
    FROM FUNCIONARIO F;

-- The call-ups of intermittent workers: when the call was made (HORA* in
-- minutes), the payment date, the worker's answer (SITUACAO 0 accepted,
-- 1 pending, 2 refused, 3 refused without answer) and when it came, the
-- processing status (0 new, 1 sent, 2 received, 3 calculated in part,
-- 4 calculated, 5 closed) and the first and last work days.
CREATE TABLE FUNCCONTRINTERMITENTE (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  CODIGOCONVOCACAO   INTEGER NOT NULL,
  DATACONVOCACAO     DATE,
  HORACONVOCACAO     INTEGER,
  DATAPAGAMENTO      DATE,
  SITUACAO           SMALLINT DEFAULT 0,
  DATASITUACAO       DATE,
  HORASITUACAO       INTEGER,
  STATUS             SMALLINT DEFAULT 0,
  DATAINICIAL        DATE,
  DATAFINAL          DATE,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOCONVOCACAO)
);

-- ===================================================================
-- Termination documents: unemployment form, experience letters, GRFC
-- ===================================================================

-- An establishment's payroll settings: the employer's representative who
-- signs the unemployment-insurance form, and the bank and agency of its FGTS.
CREATE TABLE CFGESTABROL (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOESTAB        INTEGER NOT NULL,
  NOMEPREPOSTO       VARCHAR(100),
  CODIGOBANCOFGTS    VARCHAR(5),
  NUMEROAGENCIAFGTS  VARCHAR(10),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB)
);
-- The employee's earlier contracts with the same employer, with the months
-- not to be counted among the months worked.
CREATE TABLE FUNCCONTRANT (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  DATAFINAL          DATE,
  MESESDESCONS       INTEGER DEFAULT 0,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL)
);

-- ===================================================================
-- Length-of-service bonus (annuity) tables
-- ===================================================================

-- An annuity table and how it pays: the base it is computed on
-- (CONSANUIDADE 1 salary, 2 minimum wage, 3 category floor), when it is paid
-- (PAGARANUIDADE 1 every month, 2 from the admission's anniversary month),
-- the service time counted (TEMPOSERVICO 1 from admission, 2 earlier
-- contracts included) and the kind of amount (TIPOANUIDADE 1 percentage,
-- 2 fixed value).
CREATE TABLE ANUIDADE (
  CODIGOANUIDADE     INTEGER NOT NULL PRIMARY KEY,
  DESCRANUIDADE      VARCHAR(60) NOT NULL,
  CONSANUIDADE       SMALLINT DEFAULT 1,
  PAGARANUIDADE      SMALLINT DEFAULT 1,
  TEMPOSERVICO       SMALLINT DEFAULT 1,
  TIPOANUIDADE       SMALLINT DEFAULT 1
);
-- A table's bands from a validity date on: from QTDEANOS years of service,
-- ANUIDADES annuities of PERCVALOR (a percentage or a value by the table's
-- kind) each, the amount kept between VALORMINIMO and VALORMAXIMO.
CREATE TABLE ANUIDADEFAIXA (
  CODIGOANUIDADE     INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  QTDEANOS           INTEGER NOT NULL,
  ANUIDADES          INTEGER,
  PERCVALOR          NUMERIC(18,4),
  VALORMINIMO        NUMERIC(18,2),
  VALORMAXIMO        NUMERIC(18,2),
  PRIMARY KEY (CODIGOANUIDADE, DATAINICIAL, QTDEANOS)
);

-- ===================================================================
-- Position requirements: improvement and formation courses
-- ===================================================================
-- The course catalogues and the courses each position of a company asks for.
CREATE TABLE CURSOAPERF (
  CODIGOCURSOAP      INTEGER NOT NULL PRIMARY KEY,
  DESCRCURSOAP       VARCHAR(100)
);
CREATE TABLE CARGOREQCURAP (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOCARGO        INTEGER NOT NULL,
  CODIGOCURSOAP      INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOCARGO, CODIGOCURSOAP)
);
CREATE TABLE CURSOFORMACAO (
  CODIGOCURSOFORM    INTEGER NOT NULL PRIMARY KEY,
  DESCRCURSOFORM     VARCHAR(100)
);
CREATE TABLE CARGOREQCURFOR (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOCARGO        INTEGER NOT NULL,
  CODIGOCURSOFORM    INTEGER NOT NULL,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOCARGO, CODIGOCURSOFORM)
);

-- ---------------------------------------------------------------------------
-- Contracts and agreements
-- ---------------------------------------------------------------------------
-- Class types paid through a payroll event, the hourly rate of a class type
-- per education level from a date on, a contract's own rate of a class type
-- (from its admission) and a teacher's hours per event from a date on
-- (minutes). The teacher contract reads them when the contract has no class
-- records of its own.
CREATE TABLE TIPOAULA (
  CODIGOTIPOAULA     INTEGER NOT NULL PRIMARY KEY,
  CODIGOEVENTO       INTEGER NOT NULL,
  DESCRTIPOAULA      VARCHAR(60) NOT NULL
);
CREATE TABLE HORAAULA (
  CODIGOTIPOAULA     INTEGER NOT NULL,
  GRAUINSTR          SMALLINT NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  VALORHORA          NUMERIC(18,4),
  PRIMARY KEY (CODIGOTIPOAULA, GRAUINSTR, DATAINICIAL)
);
CREATE TABLE FUNCAULA (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  CODIGOTIPOAULA     INTEGER NOT NULL,
  VALORHORA          NUMERIC(18,4),
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOTIPOAULA)
);
CREATE TABLE FUNCHORPROF (
  CODIGOEMPRESA      INTEGER NOT NULL,
  CODIGOFUNCCONTR    INTEGER NOT NULL,
  DATAINICIAL        DATE NOT NULL,
  CODIGOEVENTO       INTEGER NOT NULL,
  NUMEROHORAS        INTEGER,
  PRIMARY KEY (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, CODIGOEVENTO)
);
-- Contract models users write in the rich-text editor: a model and its text
-- parts in order, each part one whole RTF document as the editor saved it
-- (its page breaks are the editor's page-break paragraphs).
CREATE TABLE CONTRATOPERSONALIZADO (
  CODIGOCONTRATOPERSO  INTEGER NOT NULL PRIMARY KEY,
  DESCRCONTRATOPERSO   VARCHAR(100)
);
CREATE TABLE CONTRATOPERSONALIZADODET (
  CODIGOCONTRATOPERSO  INTEGER NOT NULL,
  SEQ                  INTEGER NOT NULL,
  DETALHECONTRATOPERSO BLOB SUB_TYPE TEXT,
  PRIMARY KEY (CODIGOCONTRATOPERSO, SEQ)
);
